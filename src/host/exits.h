#pragma once
// The ways out of the process: the orderly close and the fatal exit, and the message box.
// Both exits first call the shutdown hook, which the shell installs at start-up: it keeps
// what the running game wrote and shuts the subsystems down. They can be called from inside
// a running script or native; the process then ends without running static destructors.
#include <string>

using ShutdownHook = void (*)();
void SetShutdownHook(ShutdownHook hook);

// Set once an exit has begun: from then on the window procedure leaves events alone, so that
// the last pump of the fatal exit cannot start a second exit.
bool IsExitUnderway();

// Message box captioned "Vardel", also written to standard error.
void ShowMessageBox(const std::string& message);

// Orderly close: shutdown hook, destroy the window, exit code 0.
[[noreturn]] void CloseAndExit();
// The orderly close when a close request waits in the event queue (IsCloseRequestPending of
// host/message_pump.h), else nothing. It handles no other event, so the engine's waits and
// a script that runs inside a native may call it.
void CloseIfRequested();
// Fatal exit: shutdown hook, destroy the window, pump once, message box, exit code 1.
[[noreturn]] void FatalError(const std::string& message);
