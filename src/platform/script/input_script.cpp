// The Input object: the event queue, keyboard, mouse, joysticks and players of the input
// layer. Its indexed members (keys, mods, buttons, players, and the joysticks' buttons and
// axes in platform/joystick_script.cpp) are indexed objects (script/indexed_object.h), which
// react to integer indexes only.
#include <string>

#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "host/message_pump.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/script/input_registration.h"
#include "platform/script/joystick_script.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/indexed_object.h"

namespace {

// The lock keys that Input.keyboard.mods reports.
constexpr int kKeyCapsLock = 56;
constexpr int kKeyNumLock = 57;
constexpr int kKeyScrollLock = 58;

// Input.events

bool EventsLength(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(GetNumEvents());
  return true;
}

bool EventsPop(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputEventsPop");
  InputEvent event = WaitForEvent();
  JS::RootedObject object(cx);
  object = JS_NewPlainObject(cx);
  if (!object || !JS_DefineProperty(cx, object, "type", event.type, JSPROP_ENUMERATE) ||
      !JS_DefineProperty(cx, object, "key", event.value, JSPROP_ENUMERATE)) {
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

bool EventsPush(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputEventsPush");
  JS::RootedObject event(cx);
  if (!call.Require(1) || !call.Object(0, &event)) return false;
  int type = 0;
  int key = 0;
  if (!ReadEventField(cx, event, "type", type) || !ReadEventField(cx, event, "key", key)) {
    if (IsStopRequested(cx)) return false;
    JS_ClearPendingException(cx);
    return call.Fail("Input.events.push() failed: invalid object passed");
  }
  PushEvent(type, key);
  return call.Done();
}

bool EventsClear(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputEventsClear");
  ClearEvents();
  return call.Done();
}

// Input.keyboard

// The key states of a fresh update. Every read pumps once more before it answers, as the
// keyboard has always done, so a script sees events handled at the same points.
KeySnapshot ReadKeys() {
  const KeySnapshot keys = UpdateInput();
  PumpMessages();
  return keys;
}

bool KeyElement(JSContext* cx, JS::HandleObject, int key, JS::MutableHandleValue value) {
  value.setBoolean(ReadKeys().IsPressed(key));
  return true;
}

// The lock keys give their toggle state; any other key the number 0.
bool ModElement(JSContext* cx, JS::HandleObject, int key, JS::MutableHandleValue value) {
  UpdateInput();
  if (key == kKeyCapsLock || key == kKeyNumLock || key == kKeyScrollLock) {
    value.setBoolean(GetToggleState(key - kKeyCapsLock + 1));
  } else {
    value.setInt32(0);
  }
  return true;
}

bool KeyboardIsFree(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputKeyboardIsFree");
  return call.ReturnBool(ReadKeys().AreAllUp());
}

bool KeyboardKeyToString(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputKeyboardKeyToString");
  int key = 0;
  bool shift = false;
  if (!call.Require(2) || !call.Int(0, key) || !call.Bool(1, shift)) return false;
  return call.ReturnString(KeyToString(key, shift));
}

// FIXME: bind and unbind key scripts once the map engine exists; until then there is
// nothing to bind to, and the calls fail with their messages.
bool KeyboardBindKey(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputKeyboardBindKey");
  int key = 0;
  std::string onDown;
  std::string onUp;
  if (!call.Require(3) || !call.Int(0, key) || !call.String(1, onDown) ||
      !call.String(2, onUp)) {
    return false;
  }
  return call.Failure("Input.keyboard.bindKey() failed");
}

bool KeyboardUnbindKey(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputKeyboardUnbindKey");
  int key = 0;
  if (!call.Require(1) || !call.Int(0, key)) return false;
  return call.Failure("Input.keyboard.unbindKey() failed");
}

// Input.mouse

bool MouseGetX(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(GetMouseX());
  return true;
}

bool MouseGetY(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(GetMouseY());
  return true;
}

// The stored position changes only when the platform reports the move.
bool MouseSetX(JSContext* cx, unsigned argc, JS::Value* vp) {
  int x = ArgInt(cx, JS::CallArgsFromVp(argc, vp).get(0));
  if (IsStopRequested(cx)) return false;
  SetMousePosition(x, GetMouseY());
  return true;
}

bool MouseSetY(JSContext* cx, unsigned argc, JS::Value* vp) {
  int y = ArgInt(cx, JS::CallArgsFromVp(argc, vp).get(0));
  if (IsStopRequested(cx)) return false;
  SetMousePosition(GetMouseX(), y);
  return true;
}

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

// Tables

const JSFunctionSpec kEventsFunctions[] = {
    JS_FN("pop", EventsPop, 0, 0),
    JS_FN("push", EventsPush, 1, 0),
    JS_FN("clear", EventsClear, 0, 0),
    JS_FS_END,
};

const JSPropertySpec kEventsProperties[] = {
    JS_PSG("length", EventsLength, JSPROP_PERMANENT),
    JS_PS_END,
};

const IndexedKind kKeys = {KeyElement, nullptr, nullptr, nullptr};
const IndexedKind kMods = {ModElement, nullptr, nullptr, nullptr};

const JSFunctionSpec kKeyboardFunctions[] = {
    JS_FN("isFree", KeyboardIsFree, 0, 0),
    JS_FN("bindKey", KeyboardBindKey, 3, 0),
    JS_FN("unbindKey", KeyboardUnbindKey, 1, 0),
    JS_FN("keyToString", KeyboardKeyToString, 2, 0),
    JS_FS_END,
};

const JSPropertySpec kMouseProperties[] = {
    JS_PSGS("x", MouseGetX, MouseSetX, JSPROP_PERMANENT),
    JS_PSGS("y", MouseGetY, MouseSetY, JSPROP_PERMANENT),
    JS_PS_END,
};

const IndexedKind kMouseButtons = {MouseButtonElement, nullptr, nullptr, nullptr};

const IndexedKind kPlayers = {PlayerElement, SetPlayerElement, nullptr, nullptr};

// Building the Input object

bool DefineKeyboard(JSContext* cx, JS::HandleObject input) {
  JS::RootedObject keyboard(cx);
  keyboard = DefineStaticObject(cx, input, "keyboard", kKeyboardFunctions);
  return keyboard && DefineIndexedObject(cx, keyboard, "mods", kMods) &&
         DefineIndexedObject(cx, keyboard, "keys", kKeys);
}

bool DefineMouse(JSContext* cx, JS::HandleObject input) {
  JS::RootedObject mouse(cx);
  mouse = DefineStaticObject(cx, input, "mouse", nullptr, kMouseProperties);
  return mouse && DefineIndexedObject(cx, mouse, "buttons", kMouseButtons);
}

}  // namespace

bool RegisterInputObject(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  JS::RootedObject input(cx);
  input = DefineStaticObject(cx, global, "Input", nullptr);
  return input && DefineStaticObject(cx, input, "events", kEventsFunctions, kEventsProperties) &&
         DefineKeyboard(cx, input) && DefineMouse(cx, input) && DefineJoysticks(cx, input) &&
         DefineIndexedObject(cx, input, "players", kPlayers);
}
