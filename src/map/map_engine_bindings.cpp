// Binding scripts to keys and joystick buttons.
#include <utility>

#include "map/map_engine.h"

// Both scripts are compiled into local handles and moved in together, so a key does not end up
// with only half of a pair. The result of Unbind is ignored because a key without a binding is no
// error here.
bool CMapEngine::BindKey(int key, const std::string& downText, const std::string& upText) {
  keyBindings.Unbind(key);
  ScriptHandle down, up;
  if (!CompileBinding(downText, upText, "BindKey()", down, up)) return false;
  keyBindings.Bind(key, std::move(down), std::move(up));
  return true;
}

bool CMapEngine::UnbindKey(int key) {
  return keyBindings.Unbind(key) || Fail("UnbindKey() called on an unbound key");
}

bool CMapEngine::BindJoystickButton(int joystick, int button, const std::string& downText,
                                    const std::string& upText) {
  // The record is made before anything is compiled and stays if compiling fails; unbinding then
  // reports an unbound button, not an unbound joystick.
  joystickBindings.AddRecord(joystick, devices);
  joystickBindings.Unbind(joystick, button);
  ScriptHandle down, up;
  if (!CompileBinding(downText, upText, "BindJoystickButton()", down, up)) return false;
  joystickBindings.Bind(joystick, button, std::move(down), std::move(up));
  return true;
}

bool CMapEngine::UnbindJoystickButton(int joystick, int button) {
  if (!joystickBindings.HasRecord(joystick)) {
    return Fail("UnbindJoystickButton() called on an unbound joystick");
  }
  return joystickBindings.Unbind(joystick, button) ||
         Fail("UnbindJoystickButton() called on an unbound button");
}

// The messages say OnKeyDown and OnKeyUp for joystick buttons too; `operation` tells the two
// apart.
bool CMapEngine::CompileBinding(const std::string& downText, const std::string& upText,
                                const char* operation, ScriptHandle& down, ScriptHandle& up) {
  std::string error;
  if (!Compile(downText, down, error)) {
    return Fail(std::string("OnKeyDown script compile failed in ") + operation + "\n" + error);
  }
  if (!Compile(upText, up, error)) {
    // The down script has compiled by now and is dropped, so the caller gets both or neither.
    down.Reset();
    return Fail(std::string("OnKeyUp script compile failed in ") + operation + "\n" + error);
  }
  return true;
}
