#include "host/exits.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "host/main_window.h"
#include "host/message_pump.h"

namespace {

struct ExitState {
  ShutdownHook shutdown = nullptr;
  bool underway = false;
};

ExitState exitState;

// The exits can come from inside a running script, so no static destructors may run (the
// script host is still alive); the streams are flushed by hand instead.
[[noreturn]] void EndProcess(int exitCode) {
  std::fflush(stdout);
  std::fflush(stderr);
  SDL_Quit();
  std::_Exit(exitCode);
}

void BeginExit() {
  exitState.underway = true;
  if (exitState.shutdown) exitState.shutdown();
  DestroyMainWindow();
}

}  // namespace

void SetShutdownHook(ShutdownHook hook) { exitState.shutdown = hook; }

bool IsExitUnderway() { return exitState.underway; }

void ShowMessageBox(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  if (HasDisplay()) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Vardel", message.c_str(),
                             GetMainWindow());
  }
}

void CloseAndExit() {
  BeginExit();
  EndProcess(0);
}

void CloseIfRequested() {
  if (!exitState.underway && IsCloseRequestPending()) CloseAndExit();
}

void FatalError(const std::string& message) {
  // A failure inside the shutdown of an exit already under way: report it and leave.
  if (exitState.underway) {
    ShowMessageBox(message);
    EndProcess(1);
  }
  BeginExit();
  PumpMessages();
  ShowMessageBox(message);
  EndProcess(1);
}
