#pragma once
// The engine's one window, and the logical screen it shows: the video mode's size, which the
// video driver scales into the window. The video layer sets the size when the mode switches;
// input reads it to clamp and place the mouse.
#include <SDL_events.h>

#include <string>

struct SDL_Window;

// SDL has no window classes; starting its video subsystem is the step that stands for one.
bool RegisterWindowClass();
void UnregisterWindowClass();
bool CreateMainWindow();  // title "Vardel v1.13"
void DestroyMainWindow();
SDL_Window* GetMainWindow();  // null while there is no window
void SetWindowTitle(const std::string& title);

// The screen mode's size; 0 x 0 while no mode is set.
void SetScreenSize(int width, int height);
int GetScreenWidth();
int GetScreenHeight();

// False for SDL's offscreen and dummy video drivers, which have no screen and no pointer.
bool HasDisplay();

// A mouse move whose position is in screen coordinates already. It names no window, so the
// renderer does not scale it the way it scales window coordinates.
SDL_Event ScreenMouseMotion(int x, int y);
