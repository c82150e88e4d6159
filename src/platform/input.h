#pragma once
// The input layer: process-wide keyboard, mouse and joystick state and the event queue.
// The shell's window procedure feeds it from inside PumpMessages; joysticks are polled.
#include "platform/key_snapshot.h"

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
// Pumps the window messages, reads the lock keys and polls the joysticks. Gives the key
// states as they stand after the pump.
KeySnapshot UpdateInput();

// Notifications from the window procedure (Windows virtual-key numbers).
void OnKeyDown(int virtualKey);
void OnKeyUp(int virtualKey);
void OnMouseButtonDown(int button);
void OnMouseButtonUp(int button);
void OnMouseWheel(int delta);
void OnMouseMove(int x, int y);  // clamps to the screen

// The lock states read by the last update; pumps first.
bool GetToggleState(int lock);  // 1 Caps, 2 Num, 3 Scroll

int GetMouseX();
int GetMouseY();
bool IsMouseButtonPressed(int button);
// Moves the pointer; the stored position changes when the move is reported, as an ordinary
// mouse-move event.
void SetMousePosition(int x, int y);
// Moves the pointer along one axis. The other coordinate is the one last asked for while a
// requested move is still to be reported, so setting x and then y moves the pointer to both.
void SetMouseX(int x);
void SetMouseY(int y);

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
