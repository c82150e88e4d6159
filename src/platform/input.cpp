#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "graphics/video.h"
#include "platform/joystick_table.h"
#include "platform/keys.h"
#include "shell/window.h"

namespace {

constexpr int kNumMouseButtons = 3;

bool liveKeys[kNumKeys] = {};
bool keySnapshot[kNumKeys] = {};
bool capsLock = false, numLock = false, scrollLock = false;
int mouseX = 0, mouseY = 0;
bool mouseButtons[kNumMouseButtons] = {};
std::deque<InputEvent> events;
PlayerInputConfig players[kNumPlayers];

bool IsKeyCode(int key) { return key >= 0 && key < kNumKeys; }
bool IsMouseButton(int button) { return button >= 0 && button < kNumMouseButtons; }

void SetKey(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey >= kNumKeys) return;
  const int key = VirtualKeyToKey(virtualKey);
  liveKeys[key] = down;
  events.push_back({down ? EVENT_KEY_DOWN : EVENT_KEY_UP, key});
}

void SetMouseButton(int button, bool down) {
  if (!IsMouseButton(button)) return;
  mouseButtons[button] = down;
  events.push_back({down ? EVENT_MOUSE_BUTTON_DOWN : EVENT_MOUSE_BUTTON_UP, button});
}

// Lowered to size - 1 first, then raised to 0, so that no screen (size 0) gives 0.
int ClampToScreen(int value, int size) { return std::max(0, std::min(value, size - 1)); }

void ReadLockStates() {
  const SDL_Keymod mods = SDL_GetModState();
  capsLock = (mods & KMOD_CAPS) != 0;
  numLock = (mods & KMOD_NUM) != 0;
  scrollLock = (mods & KMOD_SCROLL) != 0;
}

}  // namespace

bool InitInput() {
  OpenJoysticks();
  return true;
}

// The launcher closes input after every run of a game; the state and the joysticks stay.
bool CloseInput() { return true; }

void UpdateInput() {
  PumpMessages();
  ReadLockStates();
  std::copy(std::begin(liveKeys), std::end(liveKeys), std::begin(keySnapshot));
  PollJoysticks();
}

void OnKeyDown(int virtualKey) { SetKey(virtualKey, true); }
void OnKeyUp(int virtualKey) { SetKey(virtualKey, false); }
void OnMouseButtonDown(int button) { SetMouseButton(button, true); }
void OnMouseButtonUp(int button) { SetMouseButton(button, false); }

void OnMouseWheel(int delta) {
  if (delta > 0) events.push_back({EVENT_MOUSE_WHEEL, MOUSE_WHEEL_UP});
  if (delta < 0) events.push_back({EVENT_MOUSE_WHEEL, MOUSE_WHEEL_DOWN});
}

void OnMouseMove(int x, int y) {
  mouseX = ClampToScreen(x, GetScreenWidth());
  mouseY = ClampToScreen(y, GetScreenHeight());
}

bool IsKeyPressed(int key) {
  PumpMessages();
  return IsKeyCode(key) && keySnapshot[key];
}

bool GetToggleState(int lock) {
  PumpMessages();
  switch (lock) {
    case 1: return capsLock;
    case 2: return numLock;
    case 3: return scrollLock;
    default: return false;
  }
}

void GetKeyStates(bool keys[kNumKeys]) {
  PumpMessages();
  std::copy(std::begin(keySnapshot), std::end(keySnapshot), keys);
}

bool AreKeysUp() {
  bool keys[kNumKeys];
  GetKeyStates(keys);
  return std::none_of(std::begin(keys), std::end(keys), [](bool down) { return down; });
}

int GetMouseX() { return mouseX; }
int GetMouseY() { return mouseY; }
bool IsMouseButtonPressed(int button) { return IsMouseButton(button) && mouseButtons[button]; }

int GetNumEvents() {
  PumpMessages();
  return static_cast<int>(events.size());
}

InputEvent WaitForEvent() {
  while (events.empty()) {
    PumpMessages();
    // Nothing arrived: give the processor back instead of spinning.
    if (events.empty()) SDL_Delay(1);
  }
  const InputEvent event = events.front();
  events.pop_front();
  return event;
}

void PushEvent(int type, int value) { events.push_back({type, value}); }
void ClearEvents() { events.clear(); }

void SetPlayerConfig(int player, const PlayerInputConfig& config) {
  if (player >= 0 && player < kNumPlayers) players[player] = config;
}

const PlayerInputConfig* GetPlayerConfig(int player) {
  if (player < 0 || player >= kNumPlayers) return nullptr;
  return &players[player];
}
