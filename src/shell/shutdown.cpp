/*
 * Releases the subsystems in a fixed order and, on a host exit, first has the running game keep
 * its data.
 */
#include "shell/shutdown.h"

#include "graphics/video.h"
#include "host/exits.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/network.h"
#include "shell/game_engine.h"

namespace {

// Borrowed, so it must be cleared before the game is destroyed.
CGameEngine* runningGame = nullptr;

void ShutdownForExit() {
  if (runningGame) runningGame->KeepWrittenData();
  ShutdownSubsystems();
}

}  // namespace

void InstallShutdownHook() { SetShutdownHook(ShutdownForExit); }

void SetRunningGame(CGameEngine* game) { runningGame = game; }

void ShutdownSubsystems() {
  StopNetwork();
  CloseInput();
  CloseAudio();
  UnloadVideoDriver();
}
