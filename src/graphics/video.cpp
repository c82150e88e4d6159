/*
 * Loads a video driver as a shared library, resolves its functions by name and changes the display
 * mode through them. One VideoSystem object holds the library handle and the function table, and
 * the public functions forward to it. Whether a mode is set is read from the window's screen size,
 * so Release sets that size back to 0 by 0 along with dropping the library. A driver must be
 * loaded before a new size is requested, as a missing InitVideoDriver ends the process.
 */
#include "graphics/video.h"

#include <dlfcn.h>

#include <cstdio>
#include <memory>

#include "files/name_reduction.h"
#include "host/directory.h"
#include "host/exits.h"
#include "host/main_window.h"

namespace {

// A unique_ptr calls its deleter only for a non-null pointer, so dlclose never receives null.
struct LibraryCloser {
  void operator()(void* library) const { dlclose(library); }
};

// The driver library, its entry points and whether a mode is set.
class VideoSystem {
public:
  bool Load(const std::string& path);
  void Unload();
  bool IsLoaded() const { return library != nullptr; }
  const VideoDriver& Driver() const { return driver; }
  void SwitchMode(int width, int height);
  template <typename Function>
  Function LookUp(const char* name) const {
    // Null both without a library and for a symbol the driver lacks, so callers can treat optional
    // entry points alike.
    return library ? reinterpret_cast<Function>(dlsym(library.get(), name)) : nullptr;
  }

private:
  bool LookUpEntryPoints();
  void Release();
  void CloseMode();

  std::unique_ptr<void, LibraryCloser> library;
  VideoDriver driver;
};

VideoSystem video;

bool HasMode() { return GetScreenWidth() != 0 || GetScreenHeight() != 0; }

bool VideoSystem::Load(const std::string& path) {
  // The old driver goes first, so a failed load leaves no driver at all.
  Unload();
  // RTLD_NOW binds undefined functions at once, so an unresolved one fails the load here and not
  // at its first call.
  library.reset(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!library) {
    std::printf("LoadLibrary() failed: '%s'\n", path.c_str());
    return false;
  }
  if (!LookUpEntryPoints()) {
    std::printf("Couldn't get all entry points\n");
    Release();
    return false;
  }
  return true;
}

void VideoSystem::Unload() {
  if (library) CloseMode();
  Release();
}

// Fills every required entry point; false when one is missing.
bool VideoSystem::LookUpEntryPoints() {
  // The lookup goes on after a missing entry, so the table may be partly filled on false; Load
  // then clears it through Release.
  bool complete = true;
#define VARDEL_LOOK_UP(name, result, parameters) \
  driver.name = LookUp<name##Function>(#name);   \
  complete = complete && driver.name != nullptr;
  VARDEL_DRIVER_ENTRY_POINTS(VARDEL_LOOK_UP)
#undef VARDEL_LOOK_UP
  return complete;
}

void VideoSystem::Release() {
  library.reset();
  // The pointers lead into the library just unloaded, so they must be cleared with it.
  driver = VideoDriver();
  SetScreenSize(0, 0);
}

// Releases the current mode. A driver without CloseVideoDriver can only be released by
// unloading it.
void VideoSystem::CloseMode() {
  if (auto closeDriver = LookUp<CloseVideoDriverFunction>("CloseVideoDriver")) {
    closeDriver();
  } else {
    Release();
  }
}

void VideoSystem::SwitchMode(int width, int height) {
  if (width == GetScreenWidth() && height == GetScreenHeight()) return;
  if (HasMode()) CloseMode();
  auto initDriver = LookUp<InitVideoDriverFunction>("InitVideoDriver");
  if (!initDriver || !initDriver(GetMainWindow(), width, height)) {
    Release();
    FatalError("Could not switch resolutions.  Try configuring\n"
               "Vardel to run in a window (non-fullscreen.)");
  }
  SetScreenSize(width, height);
}

}  // namespace

bool LoadVideoDriver(const std::string& driverName) {
  // Whatever "engine.ini" says, only a file of system/video/ is loaded as the driver.
  if (!IsPlainFileName(driverName)) {
    std::printf("Invalid video driver name: '%s'\n", driverName.c_str());
    return false;
  }
  return video.Load(GetBaseDirectory() + "/system/video/" + driverName);
}

void UnloadVideoDriver() { video.Unload(); }

bool IsVideoDriverLoaded() { return video.IsLoaded(); }

// The reference is to the one shared table, whose entries become null again once the driver is
// unloaded.
const VideoDriver& Video() { return video.Driver(); }

void SwitchResolution(int width, int height) { video.SwitchMode(width, height); }

bool ToggleFullScreen() {
  auto toggle = video.LookUp<ToggleFullScreenFunction>("ToggleFullScreen");
  // A driver without this entry point counts as success.
  return toggle ? toggle() : true;
}
