// The Input object: the event queue, keyboard, mouse, joysticks and players of the input
// layer. Its indexed members (keys, mods, buttons, axes, players) are indexed objects
// (script/indexed_object.h), which react to integer indexes only.
#include <memory>
#include <string>

#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "platform/input.h"
#include "platform/keys.h"
#include "script/binding.h"
#include "script/indexed_object.h"
#include "script/registrations.h"
#include "script/script_engine.h"

namespace {

// Sub-objects are read-only, permanent properties of their parents.
constexpr unsigned kMemberAttributes = JSPROP_READONLY | JSPROP_PERMANENT;

// The lock keys that Input.keyboard.mods reports.
constexpr int kKeyCapsLock = 56;
constexpr int kKeyNumLock = 57;
constexpr int kKeyScrollLock = 58;

bool NotStopped(JSContext* cx) { return !CScriptEngine::FromContext(cx)->stopRequested; }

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
  return NotStopped(cx);
}

bool EventsPush(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputEventsPush");
  JS::RootedObject event(cx);
  if (!call.Require(1) || !call.Object(0, &event)) return false;
  int type = 0;
  int key = 0;
  if (!ReadEventField(cx, event, "type", type) || !ReadEventField(cx, event, "key", key)) {
    if (call.script->stopRequested) return false;
    JS_ClearPendingException(cx);
    return call.Fail("Input.events.push() failed: invalid object passed");
  }
  PushEvent(type, key);
  return call.ReturnValue(JS::UndefinedHandleValue);
}

bool EventsClear(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputEventsClear");
  ClearEvents();
  return call.ReturnValue(JS::UndefinedHandleValue);
}

// Input.keyboard

bool KeyElement(JSContext* cx, JS::HandleObject, int key, JS::MutableHandleValue value) {
  UpdateInput();
  value.setBoolean(IsKeyPressed(key));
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
  UpdateInput();
  return call.ReturnBool(AreKeysUp());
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
  if (!NotStopped(cx)) return false;
  SetMousePosition(x, GetMouseY());
  return true;
}

bool MouseSetY(JSContext* cx, unsigned argc, JS::Value* vp) {
  int y = ArgInt(cx, JS::CallArgsFromVp(argc, vp).get(0));
  if (!NotStopped(cx)) return false;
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

// Input.joysticks and the Joystick objects

struct JoystickRecord {
  int index;
};

const JSClassOps kJoystickClassOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, FinalizeWrapped<JoystickRecord>, nullptr, nullptr, nullptr,
};
const JSClass kJoystickClass = {
    "Joystick", kWrappedClassFlags, &kJoystickClassOps, nullptr, nullptr, nullptr};

// The joystick index that a Joystick's buttons and axes carry; reports `failure` with the
// engine error when it is missing.
bool JoystickIndexOf(JSContext* cx, JS::HandleObject target, const char* failure, int& index) {
  JS::Value data = GetIndexedData(target);
  if (!data.isInt32()) {
    ReportFailure(cx, failure);
    return false;
  }
  index = data.toInt32();
  return true;
}

bool JoystickButtonElement(JSContext* cx, JS::HandleObject target, int button,
                       JS::MutableHandleValue value) {
  int joystick = 0;
  if (!JoystickIndexOf(cx, target, "Joystick.buttons[] failed", joystick)) return false;
  UpdateInput();
  value.setBoolean(IsJoystickButtonPressed(joystick, button));
  return true;
}

bool JoystickAxisElement(JSContext* cx, JS::HandleObject target, int axis,
                     JS::MutableHandleValue value) {
  int joystick = 0;
  if (!JoystickIndexOf(cx, target, "Joystick.axes[] failed", joystick)) return false;
  UpdateInput();
  value.setDouble(GetJoystickAxis(joystick, axis));
  return true;
}

// FIXME: bind and unbind joystick button scripts once the map engine exists; until then
// the calls fail with their messages.
bool JoystickBindButton(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputJoystickBindButton");
  int button = 0;
  std::string onDown;
  std::string onUp;
  if (!call.This<JoystickRecord>(&kJoystickClass) || !call.Require(3) ||
      !call.Int(0, button) || !call.String(1, onDown) || !call.String(2, onUp)) {
    return false;
  }
  return call.Failure("Joystick.bindButton() failed");
}

bool JoystickUnbindButton(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsInputJoystickUnbindButton");
  int button = 0;
  if (!call.This<JoystickRecord>(&kJoystickClass) || !call.Require(1) ||
      !call.Int(0, button)) {
    return false;
  }
  return call.Failure("Joystick.unbindButton() failed");
}

bool JoysticksLength(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(GetNumJoysticks());
  return true;
}

// Input.players
//
// FIXME: attach and detach the persons of the map engine once it exists. Until then no
// person is attached to any player, and attaching fails, as it does for a person that does
// not exist.

constexpr int kNumPlayers = 4;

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
  if (!NotStopped(cx)) return false;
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

const IndexedKind kJoystickButtons = {JoystickButtonElement, nullptr, nullptr, nullptr};
const IndexedKind kJoystickAxes = {JoystickAxisElement, nullptr, nullptr, nullptr};

const JSFunctionSpec kJoystickMethods[] = {
    JS_FN("bindButton", JoystickBindButton, 3, 0),
    JS_FN("unbindButton", JoystickUnbindButton, 1, 0),
    JS_FS_END,
};

const JSPropertySpec kJoysticksProperties[] = {
    JS_PSG("length", JoysticksLength, JSPROP_PERMANENT),
    JS_PS_END,
};

const IndexedKind kPlayers = {PlayerElement, SetPlayerElement, nullptr, nullptr};

// Building the Input object

bool DefineIndexed(JSContext* cx, JS::HandleObject parent, const char* name,
                   const IndexedKind& kind, JS::HandleValue data = JS::UndefinedHandleValue) {
  JS::RootedObject member(cx);
  member = NewIndexedObject(cx, kind, data);
  return member && JS_DefineProperty(cx, parent, name, member, kMemberAttributes);
}

bool DefineKeyboard(JSContext* cx, JS::HandleObject input) {
  JS::RootedObject keyboard(cx);
  keyboard = DefineStaticObject(cx, input, "keyboard", kKeyboardFunctions);
  return keyboard && DefineIndexed(cx, keyboard, "mods", kMods) &&
         DefineIndexed(cx, keyboard, "keys", kKeys);
}

bool DefineMouse(JSContext* cx, JS::HandleObject input) {
  JS::RootedObject mouse(cx);
  mouse = DefineStaticObject(cx, input, "mouse", nullptr, kMouseProperties);
  return mouse && DefineIndexed(cx, mouse, "buttons", kMouseButtons);
}

// `buttons` or `axes` of joystick `index`: its elements and a fixed length.
bool DefineJoystickPart(JSContext* cx, JS::HandleObject joystick, const char* name,
                        const IndexedKind& kind, int index, int length) {
  JS::RootedValue data(cx);
  data = JS::Int32Value(index);
  JS::RootedObject part(cx);
  part = NewIndexedObject(cx, kind, data);
  return part && JS_DefineProperty(cx, part, "length", length, kMemberAttributes) &&
         JS_DefineProperty(cx, joystick, name, part, kMemberAttributes);
}

JSObject* NewJoystick(JSContext* cx, int index) {
  auto record = std::make_unique<JoystickRecord>(JoystickRecord{index});
  JS::RootedObject joystick(cx);
  joystick = CreateWrapped(cx, &kJoystickClass, kJoystickMethods, record.get());
  if (!joystick) return nullptr;
  record.release();  // the object owns it now
  if (!JS_DefineProperty(cx, joystick, "id", index, kMemberAttributes | JSPROP_ENUMERATE) ||
      !DefineJoystickPart(cx, joystick, "buttons", kJoystickButtons, index,
                          GetNumJoystickButtons(index)) ||
      !DefineJoystickPart(cx, joystick, "axes", kJoystickAxes, index,
                          GetNumJoystickAxes(index))) {
    return nullptr;
  }
  return joystick;
}

// One Joystick object per joystick of the table, which is fixed once input has started.
bool DefineJoysticks(JSContext* cx, JS::HandleObject input) {
  JS::RootedObject joysticks(cx);
  joysticks = DefineStaticObject(cx, input, "joysticks", nullptr, kJoysticksProperties);
  if (!joysticks) return false;
  JS::RootedObject joystick(cx);
  for (int i = 0; i < GetNumJoysticks(); ++i) {
    joystick = NewJoystick(cx, i);
    if (!joystick ||
        !JS_DefineElement(cx, joysticks, i, joystick, kMemberAttributes | JSPROP_ENUMERATE)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool RegisterInputObject(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject input(cx);
  input = DefineStaticObject(cx, global, "Input", nullptr);
  return input && DefineStaticObject(cx, input, "events", kEventsFunctions, kEventsProperties) &&
         DefineKeyboard(cx, input) && DefineMouse(cx, input) && DefineJoysticks(cx, input) &&
         DefineIndexed(cx, input, "players", kPlayers);
}
