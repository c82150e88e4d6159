// The Input object: the event queue, keyboard, mouse, joysticks and players of the input
// layer. Its indexed members (keys, mods, buttons, players, and the joysticks' buttons and
// axes in platform/script/joystick_script.cpp) are indexed objects (script/indexed_object.h),
// which react to integer indexes only.
#include <string>

#include <js/PropertyAndElement.h>

#include "host/message_pump.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/script/input_bindings.h"
#include "platform/script/input_registration.h"
#include "platform/script/joystick_script.h"
#include "script/binder.h"
#include "script/indexed_object.h"
#include "script/run_context.h"
#include "script/script_registry.h"

namespace {

// The lock keys that Input.keyboard.mods reports.
constexpr int kKeyCapsLock = 56;
constexpr int kKeyNumLock = 57;
constexpr int kKeyScrollLock = 58;

// Input.events

int EventsLength(NativeCall&) { return GetNumEvents(); }

bool EventsPop(NativeCall& call) {
  InputEvent event = WaitForEvent();
  JS::RootedObject object(call.cx, JS_NewPlainObject(call.cx));
  if (!object || !JS_DefineProperty(call.cx, object, "type", event.type, JSPROP_ENUMERATE) ||
      !JS_DefineProperty(call.cx, object, "key", event.value, JSPROP_ENUMERATE)) {
    return false;
  }
  return call.ReturnObject(object);
}

// An integer property of an event object; false when it is missing or no integer.
bool ReadEventField(JSContext* cx, JS::HandleObject event, const char* name, int& out) {
  bool found = false;
  JS::RootedValue value(cx);
  if (!event || !JS_HasProperty(cx, event, name, &found) || !found ||
      !JS_GetProperty(cx, event, name, &value) || !IsIntegerValue(value)) {
    return false;
  }
  out = ArgInt(cx, value);
  return !IsStopRequested(cx);
}

bool EventsPush(NativeCall& call, JS::HandleObject event) {
  int type = 0;
  int key = 0;
  if (!ReadEventField(call.cx, event, "type", type) ||
      !ReadEventField(call.cx, event, "key", key)) {
    if (call.StopRequested()) return false;
    JS_ClearPendingException(call.cx);
    return call.Fail("Input.events.push() failed: invalid object passed");
  }
  PushEvent(type, key);
  return call.Done();
}

bool EventsClear(NativeCall& call) {
  ClearEvents();
  return call.Done();
}

const NativeSpec kEventsFunctions[] = {
    Function<EventsPop>("pop"),
    Function<EventsPush>("push"),
    Function<EventsClear>("clear"),
};

const PropertySpec kEventsProperties[] = {
    Property<EventsLength>("length", JSPROP_PERMANENT),
};

// Input.keyboard

// The key states of a fresh update. Every read pumps once more before it answers, as the
// keyboard has always done, so a script sees events handled at the same points.
KeySnapshot ReadKeys() {
  const KeySnapshot keys = UpdateInput();
  PumpMessages();
  return keys;
}

bool KeyElement(JSContext*, JS::HandleObject, int key, JS::MutableHandleValue value) {
  value.setBoolean(ReadKeys().IsPressed(key));
  return true;
}

// The lock keys give their toggle state; any other key the number 0.
bool ModElement(JSContext*, JS::HandleObject, int key, JS::MutableHandleValue value) {
  UpdateInput();
  if (key == kKeyCapsLock || key == kKeyNumLock || key == kKeyScrollLock) {
    value.setBoolean(GetToggleState(key - kKeyCapsLock + 1));
  } else {
    value.setInt32(0);
  }
  return true;
}

const IndexedKind kKeys = {KeyElement, nullptr, nullptr, nullptr};
const IndexedKind kMods = {ModElement, nullptr, nullptr, nullptr};

bool KeyboardIsFree(NativeCall& call) { return call.ReturnBool(ReadKeys().AreAllUp()); }

bool KeyboardKeyToString(NativeCall& call, int key, bool shift) {
  return call.ReturnString(KeyToString(key, shift));
}

// The map engine keeps the bindings (platform/script/input_bindings.h); a run without one
// cannot bind.
bool KeyboardBindKey(NativeCall& call, int key, const std::string& onDown,
                     const std::string& onUp) {
  IInputBindings* bindings = call.run.inputBindings;
  if (!bindings || !bindings->BindKey(key, onDown, onUp)) {
    return call.Failure("Input.keyboard.bindKey() failed");
  }
  return call.Done();
}

bool KeyboardUnbindKey(NativeCall& call, int key) {
  IInputBindings* bindings = call.run.inputBindings;
  if (!bindings || !bindings->UnbindKey(key)) {
    return call.Failure("Input.keyboard.unbindKey() failed");
  }
  return call.Done();
}

const NativeSpec kKeyboardFunctions[] = {
    Function<KeyboardIsFree>("isFree"),
    Function<KeyboardBindKey>("bindKey"),
    Function<KeyboardUnbindKey>("unbindKey"),
    Function<KeyboardKeyToString>("keyToString"),
};

// Input.mouse

int MouseGetX(NativeCall&) { return GetMouseX(); }
int MouseGetY(NativeCall&) { return GetMouseY(); }

// The stored position changes only when the platform reports the move.
bool MouseSetX(NativeCall&, int x) {
  SetMouseX(x);
  return true;
}

bool MouseSetY(NativeCall&, int y) {
  SetMouseY(y);
  return true;
}

const PropertySpec kMouseProperties[] = {
    Property<MouseGetX, MouseSetX>("x", JSPROP_PERMANENT),
    Property<MouseGetY, MouseSetY>("y", JSPROP_PERMANENT),
};

bool MouseButtonElement(JSContext* cx, JS::HandleObject, int button,
                        JS::MutableHandleValue value) {
  if (button != MOUSE_LEFT && button != MOUSE_MIDDLE && button != MOUSE_RIGHT) {
    ReportScriptError(cx, "Input.mouse.buttons[] failed: invalid mouse button");
    return false;
  }
  UpdateInput();
  value.setBoolean(IsMouseButtonPressed(button));
  return true;
}

const IndexedKind kMouseButtons = {MouseButtonElement, nullptr, nullptr, nullptr};

// Input.players
//
// FIXME: attach and detach the persons of the map engine once it exists. Until then no
// person is attached to any player, and attaching fails, as it does for a person that does
// not exist.

bool PlayerElement(JSContext* cx, JS::HandleObject, int player, JS::MutableHandleValue value) {
  if (player < 0 || player >= kNumPlayers) {
    // The map engine's error text of an index outside 0..3.
    const char* error = player < 0 ? "Player index must be greater than zero"
                                   : "Player index must be less than four";
    ReportScriptError(cx, std::string("Input.players[] failed\n") + error);
    return false;
  }
  value.setString(JS_GetEmptyString(cx));
  return true;
}

// The index is checked before the name is converted.
bool SetPlayerElement(JSContext* cx, JS::HandleObject, int player, JS::HandleValue value) {
  if (player < 0 || player >= kNumPlayers) {
    ReportScriptError(cx,
                      "Input.players[] failed: player index must be between 0 and 3 inclusive");
    return false;
  }
  std::string name = ArgString(cx, value);
  if (IsStopRequested(cx)) return false;
  // Detaching when no person is attached is nothing to do.
  if (name.empty()) return true;
  ReportFailure(cx, "Input.players[] failed to attach player input");
  return false;
}

const IndexedKind kPlayers = {PlayerElement, SetPlayerElement, nullptr, nullptr};

// Building the Input object

bool DefineKeyboard(ScriptRegistry& registry, JS::HandleObject input) {
  JSContext* cx = registry.cx;
  JS::RootedObject keyboard(
      cx, registry.StaticObject(input, "keyboard", "InputKeyboard", kKeyboardFunctions));
  return keyboard && DefineIndexedObject(cx, keyboard, "mods", kMods) &&
         DefineIndexedObject(cx, keyboard, "keys", kKeys);
}

bool DefineMouse(ScriptRegistry& registry, JS::HandleObject input) {
  JSContext* cx = registry.cx;
  JS::RootedObject mouse(cx,
                         registry.StaticObject(input, "mouse", "InputMouse", {}, kMouseProperties));
  return mouse && DefineIndexedObject(cx, mouse, "buttons", kMouseButtons);
}

}  // namespace

bool RegisterInputObject(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::RootedObject input(cx, registry.StaticObject("Input", {}));
  return input &&
         registry.StaticObject(input, "events", "InputEvents", kEventsFunctions,
                               kEventsProperties) &&
         DefineKeyboard(registry, input) && DefineMouse(registry, input) &&
         DefineJoysticks(registry, input) && DefineIndexedObject(cx, input, "players", kPlayers);
}
