#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "host/main_window.h"
#include "host/message_pump.h"
#include "platform/joystick_table.h"
#include "platform/keys.h"

namespace {

constexpr int kNumMouseButtons = 3;

// The process's keyboard, lock keys, mouse, event queue and player settings.
struct InputState {
  KeySnapshot liveKeys;
  bool capsLock = false, numLock = false, scrollLock = false;
  int mouseX = 0, mouseY = 0;
  // Where the pointer goes: the position last asked for until every requested move has been
  // reported, the reported position from then on.
  int pointerX = 0, pointerY = 0;
  int unreportedMoves = 0;
  bool mouseButtons[kNumMouseButtons] = {};
  std::deque<InputEvent> events;
  PlayerInputConfig players[kNumPlayers];
};

InputState input;

bool IsMouseButton(int button) { return button >= 0 && button < kNumMouseButtons; }

void SetKey(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey >= kNumKeys) return;
  const int key = VirtualKeyToKey(virtualKey);
  input.liveKeys.Set(key, down);
  input.events.push_back({down ? EVENT_KEY_DOWN : EVENT_KEY_UP, key});
}

void SetMouseButton(int button, bool down) {
  if (!IsMouseButton(button)) return;
  input.mouseButtons[button] = down;
  input.events.push_back({down ? EVENT_MOUSE_BUTTON_DOWN : EVENT_MOUSE_BUTTON_UP, button});
}

// Lowered to size - 1 first, then raised to 0, so that no screen (size 0) gives 0.
int ClampToScreen(int value, int size) { return std::max(0, std::min(value, size - 1)); }

void ReadLockStates() {
  const SDL_Keymod mods = SDL_GetModState();
  input.capsLock = (mods & KMOD_CAPS) != 0;
  input.numLock = (mods & KMOD_NUM) != 0;
  input.scrollLock = (mods & KMOD_SCROLL) != 0;
}

}  // namespace

bool InitInput() {
  OpenJoysticks();
  return true;
}

// The launcher closes input after every run of a game; the state and the joysticks stay.
bool CloseInput() { return true; }

KeySnapshot UpdateInput() {
  PumpMessages();
  ReadLockStates();
  const KeySnapshot keys = input.liveKeys;
  PollJoysticks();
  return keys;
}

void OnKeyDown(int virtualKey) { SetKey(virtualKey, true); }
void OnKeyUp(int virtualKey) { SetKey(virtualKey, false); }
void OnMouseButtonDown(int button) { SetMouseButton(button, true); }
void OnMouseButtonUp(int button) { SetMouseButton(button, false); }

void OnMouseWheel(int delta) {
  if (delta > 0) input.events.push_back({EVENT_MOUSE_WHEEL, MOUSE_WHEEL_UP});
  if (delta < 0) input.events.push_back({EVENT_MOUSE_WHEEL, MOUSE_WHEEL_DOWN});
}

// A requested move is reported once. A move the person makes counts as one too, so a request
// that the platform never reports (a warp onto the pointer's own place) keeps its position
// only until the next move.
void OnMouseMove(int x, int y) {
  input.mouseX = ClampToScreen(x, GetScreenWidth());
  input.mouseY = ClampToScreen(y, GetScreenHeight());
  if (input.unreportedMoves > 0) --input.unreportedMoves;
  if (input.unreportedMoves == 0) {
    input.pointerX = input.mouseX;
    input.pointerY = input.mouseY;
  }
}

bool GetToggleState(int lock) {
  PumpMessages();
  switch (lock) {
    case 1: return input.capsLock;
    case 2: return input.numLock;
    case 3: return input.scrollLock;
    default: return false;
  }
}

int GetMouseX() { return input.mouseX; }
int GetMouseY() { return input.mouseY; }

bool IsMouseButtonPressed(int button) {
  return IsMouseButton(button) && input.mouseButtons[button];
}

// Screen coordinates become window coordinates through the window's scale. Without a display
// there is no pointer to move, so the move is queued as the pointer would have reported it.
void SetMousePosition(int x, int y) {
  SDL_Window* window = GetMainWindow();
  const int screenWidth = GetScreenWidth();
  const int screenHeight = GetScreenHeight();
  if (!window || screenWidth <= 0 || screenHeight <= 0) return;
  input.pointerX = x;
  input.pointerY = y;
  ++input.unreportedMoves;
  if (!HasDisplay()) {
    SDL_Event motion = ScreenMouseMotion(x, y);
    SDL_PushEvent(&motion);
    return;
  }
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const long long windowX = static_cast<long long>(x) * windowWidth / screenWidth;
  const long long windowY = static_cast<long long>(y) * windowHeight / screenHeight;
  SDL_WarpMouseInWindow(window, static_cast<int>(windowX), static_cast<int>(windowY));
}

void SetMouseX(int x) { SetMousePosition(x, input.pointerY); }
void SetMouseY(int y) { SetMousePosition(input.pointerX, y); }

int GetNumEvents() {
  PumpMessages();
  return static_cast<int>(input.events.size());
}

InputEvent WaitForEvent() {
  while (input.events.empty()) {
    PumpMessages();
    // Nothing arrived: give the processor back instead of spinning.
    if (input.events.empty()) SDL_Delay(1);
  }
  const InputEvent event = input.events.front();
  input.events.pop_front();
  return event;
}

void PushEvent(int type, int value) { input.events.push_back({type, value}); }
void ClearEvents() { input.events.clear(); }

void SetPlayerConfig(int player, const PlayerInputConfig& config) {
  if (player >= 0 && player < kNumPlayers) input.players[player] = config;
}

const PlayerInputConfig* GetPlayerConfig(int player) {
  if (player < 0 || player >= kNumPlayers) return nullptr;
  return &input.players[player];
}
