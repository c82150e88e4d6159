#pragma once
// The key and joystick-button bindings that Input.keyboard.bindKey and unbindKey and the
// Joysticks' bindButton and unbindButton make. The map engine keeps them, runs them in its
// input step and implements this interface; the run context hands it to the Input natives
// (script/run_context.h), which thus need nothing of the map engine itself.
#include <string>

class IInputBindings {
public:
  virtual ~IInputBindings() = default;

  // Each gives success; on failure the map engine's last error says why, and the natives'
  // reports (ReportFailure) carry it after their own line.

  // Binds the scripts `downText` and `upText` to a key code, replacing the pair bound before.
  virtual bool BindKey(int key, const std::string& downText, const std::string& upText) = 0;
  virtual bool UnbindKey(int key) = 0;
  // The same for button `button` of joystick `joystick` (an index of the input layer's
  // joystick table; one that is no joystick can be bound, and never fires).
  virtual bool BindJoystickButton(int joystick, int button, const std::string& downText,
                                  const std::string& upText) = 0;
  virtual bool UnbindJoystickButton(int joystick, int button) = 0;
};
