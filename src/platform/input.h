#pragma once
// The input layer: process-wide keyboard, mouse and joystick state and the event queue.
// The window shell feeds it from inside PumpMessages; joysticks are polled.

// Key codes 1 to 90 are the KEY_* constants; 0 is no key.
constexpr int kNumKeys = 256;
constexpr int kNumPlayers = 4;

enum InputEventType : int {
  EVENT_KEY_DOWN = 0,
  EVENT_KEY_UP = 1,
  EVENT_MOUSE_BUTTON_DOWN = 2,
  EVENT_MOUSE_BUTTON_UP = 3,
  EVENT_MOUSE_WHEEL = 4,
  EVENT_USER = 5,
};
enum MouseButton : int {
  MOUSE_LEFT = 0,
  MOUSE_MIDDLE = 1,
  MOUSE_RIGHT = 2,
  MOUSE_WHEEL_UP = 3,
  MOUSE_WHEEL_DOWN = 4,
};

struct InputEvent {
  int type;
  int value;
};

struct PlayerInputConfig {
  int keyUp = -1, keyDown = -1, keyLeft = -1, keyRight = -1;
  bool keyboardAllowed = true;
  bool joypadAllowed = true;
};

bool InitInput();
bool CloseInput();
void UpdateInput();

// Notifications from the window procedure (Windows virtual-key numbers).
void OnKeyDown(int virtualKey);
void OnKeyUp(int virtualKey);
void OnMouseButtonDown(int button);
void OnMouseButtonUp(int button);
void OnMouseWheel(int delta);
void OnMouseMove(int x, int y);  // clamps to the screen

bool IsKeyPressed(int key);
bool GetToggleState(int lock);  // 1 Caps, 2 Num, 3 Scroll
void GetKeyStates(bool keys[kNumKeys]);
bool AreKeysUp();

int GetMouseX();
int GetMouseY();
bool IsMouseButtonPressed(int button);
void SetMousePosition(int x, int y);

int GetNumEvents();
InputEvent WaitForEvent();
void PushEvent(int type, int value);
void ClearEvents();

int GetNumJoysticks();
int GetNumJoystickAxes(int joystick);
int GetNumJoystickButtons(int joystick);
float GetJoystickAxis(int joystick, int axis);
bool IsJoystickButtonPressed(int joystick, int button);

void SetPlayerConfig(int player, const PlayerInputConfig& config);
const PlayerInputConfig* GetPlayerConfig(int player);  // null outside 0..3
