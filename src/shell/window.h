#pragma once
// The window shell: one SDL window, a message pump that never waits, and the two ways out
// of the process (the orderly close and the fatal exit).
#include <string>

struct SDL_Window;

bool RegisterWindowClass();
void UnregisterWindowClass();
bool CreateMainWindow();  // title "Vardel v1.13"
void DestroyMainWindow();
SDL_Window* GetMainWindow();
void SetWindowTitle(const std::string& title);

// Handles at most four pending window events (after due input-playback events have been
// queued), then returns.
void PumpMessages();

// Message box captioned "Vardel", also written to standard error.
void ShowMessageBox(const std::string& message);

// Shuts down network, input, audio and video, in that order (used by both exits and by the
// normal end of the start sequence).
void ShutdownSubsystems();

// Orderly close: shutdown, destroy the window, exit code 0.
[[noreturn]] void CloseAndExit();
// Fatal exit: shutdown, destroy the window, pump once, message box, exit code 1.
[[noreturn]] void FatalError(const std::string& message);

// F11 flips the frame-rate display; F12 requests a video capture.
bool IsFrameRateDisplayOn();
bool TakeCaptureRequest();  // reads and clears the request
