#pragma once
// The orderly release that every way out of the process runs: the normal end, Vardel.exit
// (through the end of the run), and the exits of the host (Alt+F4, the close button, SDL_QUIT,
// a fatal error), which call the shutdown hook installed here.
class CGameEngine;

// Makes the host's exits keep what the running game wrote (its settings files are saved and
// its logs closed), then shut the subsystems down.
void InstallShutdownHook();

// The game whose open files an exit keeps; null between games.
void SetRunningGame(CGameEngine* game);

// Shuts down network, input, audio and video, in that order.
void ShutdownSubsystems();
