#pragma once
// The loaded video driver and the display mode: one process-wide object behind these
// functions. The mode's size is the window's screen size (host/main_window.h).
#include <string>

#include "graphics/video_driver_api.h"

struct VideoDriver {
#define VARDEL_DRIVER_MEMBER(name, result, parameters) name##Function name = nullptr;
  VARDEL_DRIVER_ENTRY_POINTS(VARDEL_DRIVER_MEMBER)
#undef VARDEL_DRIVER_MEMBER
};

// Loads system/video/<driverName> below the base directory with all 34 entry points. A name
// that is no plain file name (IsPlainFileName) loads nothing.
bool LoadVideoDriver(const std::string& driverName);
void UnloadVideoDriver();  // CloseVideoDriver when a mode is set, then unload
bool IsVideoDriverLoaded();
const VideoDriver& Video();

// Switches to width x height; on failure ends the process through FatalError.
void SwitchResolution(int width, int height);
// F10: false when the driver reported failure.
bool ToggleFullScreen();
