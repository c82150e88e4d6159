#pragma once
// What the window shell's files share.
#include <SDL_events.h>

// Set once an orderly close or a fatal exit has begun: from then on the window procedure
// leaves events alone, so that the last pump of the fatal exit cannot start a second exit.
bool IsExitUnderway();

// False for SDL's offscreen and dummy video drivers, which have no screen and no pointer.
bool HasDisplay();

// A mouse move whose position is in screen coordinates already. It names no window, so the
// renderer does not scale it the way it scales window coordinates.
SDL_Event ScreenMouseMotion(int x, int y);
