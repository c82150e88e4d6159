#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/video.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/network.h"
#include "shell/window.h"
#include "shell/window_internal.h"

namespace {

bool exitUnderway = false;

// The exits can come from inside a running script, so no static destructors may run (the
// script host is still alive); the streams are flushed by hand instead.
[[noreturn]] void EndProcess(int exitCode) {
  std::fflush(stdout);
  std::fflush(stderr);
  SDL_Quit();
  std::_Exit(exitCode);
}

}  // namespace

bool IsExitUnderway() { return exitUnderway; }

void ShutdownSubsystems() {
  StopNetwork();
  CloseInput();
  CloseAudio();
  UnloadVideoDriver();
}

void CloseAndExit() {
  exitUnderway = true;
  ShutdownSubsystems();
  DestroyMainWindow();
  EndProcess(0);
}

void FatalError(const std::string& message) {
  // A failure inside the shutdown of an exit already under way: report it and leave.
  if (exitUnderway) {
    ShowMessageBox(message);
    EndProcess(1);
  }
  exitUnderway = true;
  ShutdownSubsystems();
  DestroyMainWindow();
  PumpMessages();
  ShowMessageBox(message);
  EndProcess(1);
}
