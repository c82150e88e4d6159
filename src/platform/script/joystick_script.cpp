/*
 * Builds Input.joysticks, with one Joystick object for each joystick the input layer counts.
 * DefineJoysticks registers the Joystick kind, then NewJoystick wraps an index and hangs `buttons`
 * and `axes` on the new object. The index is thus kept twice: in the record, which the binding
 * methods read, and as data on the two indexed objects, whose element readers get it through
 * JoystickIndexOf. Element reads refresh the input state and then ask the input layer, while
 * bindings go to the run's IInputBindings.
 */
#include "platform/script/joystick_script.h"

#include <memory>
#include <string>

#include <js/PropertyAndElement.h>

#include "platform/input.h"
#include "platform/script/input_bindings.h"
#include "script/binder.h"
#include "script/indexed_object.h"
#include "script/run_context.h"
#include "script/script_registry.h"

namespace {

// Holds an index into the input layer's joystick table rather than a device, so the record has
// nothing to close.
struct JoystickRecord {
  int index;
};

}  // namespace

// Joysticks are made with Input and never closed.
template <>
struct WrappedKind<JoystickRecord> : HeapKind<JoystickRecord> {
  static constexpr const char* kName = "Joystick";
  static constexpr JSClass kClass = WrappedClassOf<JoystickRecord>("Joystick");
};

namespace {

// The joystick index that a Joystick's buttons and axes carry; reports `failure` with the
// engine error when it is missing.
bool JoystickIndexOf(JSContext* cx, JS::HandleObject target, const char* failure, int& index) {
  // DefineJoystickPart stores the index as an Int32 value, so any other type means there is no
  // index; `index` is then left unwritten.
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
  // The refresh comes after the index check and before the read, so the answer reflects a new
  // update.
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

const IndexedKind kJoystickButtons = {JoystickButtonElement, nullptr, nullptr, nullptr};
const IndexedKind kJoystickAxes = {JoystickAxisElement, nullptr, nullptr, nullptr};

// The map engine keeps the bindings (platform/script/input_bindings.h); a run without one
// cannot bind.
bool JoystickBindButton(NativeCall& call, JoystickRecord& joystick, int button,
                        const std::string& onDown, const std::string& onUp) {
  IInputBindings* bindings = call.run.inputBindings;
  // The null test must come first, as a run may have no bindings; both cases end in the same
  // failure report.
  if (!bindings || !bindings->BindJoystickButton(joystick.index, button, onDown, onUp)) {
    return call.Failure("Joystick.bindButton() failed");
  }
  return call.Done();
}

bool JoystickUnbindButton(NativeCall& call, JoystickRecord& joystick, int button) {
  IInputBindings* bindings = call.run.inputBindings;
  if (!bindings || !bindings->UnbindJoystickButton(joystick.index, button)) {
    return call.Failure("Joystick.unbindButton() failed");
  }
  return call.Done();
}

const NativeSpec kJoystickMethods[] = {
    Method<JoystickBindButton>("bindButton").Named("vsInputJoystickBindButton"),
    Method<JoystickUnbindButton>("unbindButton").Named("vsInputJoystickUnbindButton"),
};

// Asked of the input layer at each read, whereas the elements are made once by DefineJoysticks.
int JoysticksLength(NativeCall&) { return GetNumJoysticks(); }

const PropertySpec kJoysticksProperties[] = {
    Property<JoysticksLength>("length", JSPROP_PERMANENT),
};

// `buttons` or `axes` of joystick `index`: its elements and a fixed length.
bool DefineJoystickPart(JSContext* cx, JS::HandleObject joystick, const char* name,
                        const IndexedKind& kind, int index, int length) {
  JS::RootedValue data(cx, JS::Int32Value(index));
  JS::RootedObject part(cx, DefineIndexedObject(cx, joystick, name, kind, data));
  return part && JS_DefineProperty(cx, part, "length", length, kStaticMemberAttributes);
}

JSObject* NewJoystick(JSContext* cx, int index) {
  // Rooted because the definitions below allocate and may collect garbage; on failure the
  // half-built object is simply dropped.
  JS::RootedObject joystick(
      cx, CreateWrapped(cx, std::make_unique<JoystickRecord>(JoystickRecord{index})));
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

bool DefineJoysticks(ScriptRegistry& registry, JS::HandleObject input) {
  JSContext* cx = registry.cx;
  JS::RootedObject joysticks(
      cx, registry.StaticObject(input, "joysticks", "InputJoysticks", {}, kJoysticksProperties));
  if (!joysticks || !registry.WrappedClassWithoutConstructor<JoystickRecord>(kJoystickMethods)) {
    return false;
  }
  JS::RootedObject joystick(cx);
  // With no joysticks the loop does nothing and `joysticks` still exists, with length 0. Element i
  // wraps index i, so joysticks[1].buttons reads from joystick 1.
  for (int i = 0; i < GetNumJoysticks(); ++i) {
    joystick = NewJoystick(cx, i);
    if (!joystick || !JS_DefineElement(cx, joysticks, i, joystick,
                                       kStaticMemberAttributes | JSPROP_ENUMERATE)) {
      return false;
    }
  }
  return true;
}
