#include "platform/script/joystick_script.h"

#include <memory>
#include <string>

#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "platform/input.h"
#include "script/binding.h"
#include "script/indexed_object.h"

namespace {

struct JoystickRecord {
  int index;
};

const JSClass kJoystickClass = {
    "Joystick", kWrappedClassFlags, &kWrappedClassOps<JoystickRecord>, nullptr, nullptr, nullptr};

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

// `buttons` or `axes` of joystick `index`: its elements and a fixed length.
bool DefineJoystickPart(JSContext* cx, JS::HandleObject joystick, const char* name,
                        const IndexedKind& kind, int index, int length) {
  JS::RootedValue data(cx);
  data = JS::Int32Value(index);
  JS::RootedObject part(cx);
  part = DefineIndexedObject(cx, joystick, name, kind, data);
  return part && JS_DefineProperty(cx, part, "length", length, kStaticMemberAttributes);
}

JSObject* NewJoystick(JSContext* cx, int index) {
  JS::RootedObject joystick(cx);
  joystick = CreateWrapped(cx, &kJoystickClass, kJoystickMethods,
                           std::make_unique<JoystickRecord>(JoystickRecord{index}));
  if (!joystick ||
      !JS_DefineProperty(cx, joystick, "id", index,
                         kStaticMemberAttributes | JSPROP_ENUMERATE) ||
      !DefineJoystickPart(cx, joystick, "buttons", kJoystickButtons, index,
                          GetNumJoystickButtons(index)) ||
      !DefineJoystickPart(cx, joystick, "axes", kJoystickAxes, index,
                          GetNumJoystickAxes(index))) {
    return nullptr;
  }
  return joystick;
}

}  // namespace

bool DefineJoysticks(JSContext* cx, JS::HandleObject input) {
  JS::RootedObject joysticks(cx);
  joysticks = DefineStaticObject(cx, input, "joysticks", nullptr, kJoysticksProperties);
  if (!joysticks) return false;
  JS::RootedObject joystick(cx);
  for (int i = 0; i < GetNumJoysticks(); ++i) {
    joystick = NewJoystick(cx, i);
    if (!joystick || !JS_DefineElement(cx, joysticks, i, joystick,
                                       kStaticMemberAttributes | JSPROP_ENUMERATE)) {
      return false;
    }
  }
  return true;
}
