#include "graphics/video.h"

#include <dlfcn.h>

#include <cstdio>

#include "shell/directory.h"
#include "shell/window.h"

namespace {

void* library = nullptr;
VideoDriver driver;
int screenWidth = 0;
int screenHeight = 0;

template <typename Function>
Function LookUp(const char* name) {
  return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

// Fills every required entry point; false when one is missing.
bool LookUpEntryPoints() {
  bool complete = true;
#define VARDEL_LOOK_UP(name, result, parameters)     \
  driver.name = LookUp<name##Function>(#name);       \
  complete = complete && driver.name != nullptr;
  VARDEL_DRIVER_ENTRY_POINTS(VARDEL_LOOK_UP)
#undef VARDEL_LOOK_UP
  return complete;
}

void ReleaseLibrary() {
  if (library) dlclose(library);
  library = nullptr;
  driver = VideoDriver();
  screenWidth = 0;
  screenHeight = 0;
}

// Releases the current mode. A driver without CloseVideoDriver can only be released by
// unloading it.
void CloseMode() {
  if (auto closeDriver = LookUp<CloseVideoDriverFunction>("CloseVideoDriver")) {
    closeDriver();
  } else {
    ReleaseLibrary();
  }
}

bool HasMode() { return screenWidth != 0 || screenHeight != 0; }

}  // namespace

bool LoadVideoDriver(const std::string& driverName) {
  UnloadVideoDriver();
  std::string path = GetBaseDirectory() + "/system/video/" + driverName;
  library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::printf("LoadLibrary() failed: '%s'\n", path.c_str());
    return false;
  }
  if (!LookUpEntryPoints()) {
    std::printf("Couldn't get all entry points\n");
    ReleaseLibrary();
    return false;
  }
  return true;
}

void UnloadVideoDriver() {
  if (library) CloseMode();
  ReleaseLibrary();
}

bool IsVideoDriverLoaded() { return library != nullptr; }

const VideoDriver& Video() { return driver; }

void SwitchResolution(int width, int height) {
  if (width == screenWidth && height == screenHeight) return;
  if (HasMode()) CloseMode();
  auto initDriver = LookUp<InitVideoDriverFunction>("InitVideoDriver");
  if (!initDriver || !initDriver(GetMainWindow(), width, height)) {
    ReleaseLibrary();
    FatalError("Could not switch resolutions.  Try configuring\n"
               "Vardel to run in a window (non-fullscreen.)");
  }
  screenWidth = width;
  screenHeight = height;
}

int GetScreenWidth() { return screenWidth; }

int GetScreenHeight() { return screenHeight; }

bool ToggleFullScreen() {
  auto toggle = LookUp<ToggleFullScreenFunction>("ToggleFullScreen");
  return toggle ? toggle() : true;
}
