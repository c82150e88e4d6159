#pragma once
// SDL key events in the Windows virtual-key numbering that the key table uses.
#include <SDL_keyboard.h>

// Virtual keys the window procedure gives engine functions to.
constexpr int kVirtualKeyF4 = 115;
constexpr int kVirtualKeyF10 = 121;
constexpr int kVirtualKeyF11 = 122;
constexpr int kVirtualKeyF12 = 123;
constexpr int kVirtualKeyAlt = 18;

// The virtual key of an SDL key event, 0 for keys without one. As on Windows, letters follow
// the keyboard layout and the digit row gives digits whatever the layout prints on it; other
// keys are taken by their symbol, else by their position.
int SdlKeyToVirtualKey(const SDL_Keysym& keysym);

// A key symbol that SdlKeyToVirtualKey maps back to `virtualKey` (input playback); false when
// no SDL key has that virtual key.
bool VirtualKeyToSdlKey(int virtualKey, SDL_Keysym& keysym);
