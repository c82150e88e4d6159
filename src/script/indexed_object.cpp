#include "script/indexed_object.h"

#include <climits>
#include <cstdlib>
#include <string>

#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/PropertyDescriptor.h>
#include <js/Proxy.h>
#include <js/ValueArray.h>
#include <jsfriendapi.h>

#include "script/binding.h"
#include "script/native_memory.h"
#include "script/script_engine.h"
#include "script/script_registry.h"
#include "script/text_encoding.h"

namespace {

// The proxy's handler: trap functions, and the kind in a reserved slot. It has no
// prototype, so a trap that a kind leaves out is never found on Object.prototype.
const JSClass kHandlerClass = {
    "IndexedObjectHandler", JSCLASS_HAS_RESERVED_SLOTS(1), nullptr, nullptr, nullptr, nullptr};
constexpr uint32_t kKindSlot = 0;

// The target of kinds whose state lives elsewhere: a plain object with one value.
const JSClass kDataTargetClass = {
    "Object", JSCLASS_HAS_RESERVED_SLOTS(1), nullptr, nullptr, nullptr, nullptr};
constexpr uint32_t kDataSlot = 0;

// Negative integer keys reach the traps as strings; a key counts when it is the canonical
// text of its number ("-1", not "-01" or "-0").
bool ParseNegativeIndex(JSContext* cx, JSString* key, int& index) {
  size_t length = JS_GetStringLength(key);
  char16_t first = 0;
  if (length < 2 || length > 11 || !JS_GetStringCharAt(cx, key, 0, &first) || first != '-') {
    return false;
  }
  std::string text;
  if (!CopyLatin1(cx, key, text)) {
    JS_ClearPendingException(cx);
    return false;
  }
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || value < INT_MIN || std::to_string(value) != text) return false;
  index = static_cast<int>(value);
  return true;
}

// The state every trap starts from: its kind, the target and the property key.
struct Trap {
  Trap(JSContext* cx, unsigned argc, JS::Value* vp)
      : cx(cx), args(JS::CallArgsFromVp(argc, vp)), target(cx), id(cx) {}

  // False (with an exception pending) when the trap was not called by its proxy.
  bool Begin() {
    const JS::Value& self = args.thisv();
    if (!self.isObject() || JS::GetClass(&self.toObject()) != &kHandlerClass ||
        !args.get(0).isObject()) {
      JS_ReportErrorASCII(cx, "indexed object trap called on an invalid object");
      return false;
    }
    kind = static_cast<const IndexedKind*>(
        JS::GetReservedSlot(&self.toObject(), kKindSlot).toPrivate());
    target = &args[0].toObject();
    if (args.length() < 2) return true;  // ownKeys has no key
    if (!JS_ValueToId(cx, args[1], &id)) return false;
    if (id.isInt()) {
      index = id.toInt();
      isIndex = true;
    } else if (id.isString()) {
      isIndex = ParseNegativeIndex(cx, id.toString(), index);
    }
    return true;
  }
  // An integer key of an array-like kind.
  bool IsElement() const { return isIndex && kind->count; }
  bool InRange() const {
    return IsElement() && index >= 0 && static_cast<uint32_t>(index) < kind->count(target);
  }

  JSContext* cx;
  JS::CallArgs args;
  const IndexedKind* kind = nullptr;
  JS::RootedObject target;
  JS::RootedId id;
  bool isIndex = false;
  int index = 0;
};

bool TrapGet(JSContext* cx, unsigned argc, JS::Value* vp) {
  Trap trap(cx, argc, vp);
  if (!trap.Begin()) return false;
  if (trap.isIndex) {
    return trap.kind->get(cx, trap.target, trap.index, trap.args.rval()) &&
           !IsStopRequested(cx);
  }
  return JS_ForwardGetPropertyTo(cx, trap.target, trap.id, trap.args.get(2), trap.args.rval());
}

bool TrapSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  Trap trap(cx, argc, vp);
  if (!trap.Begin()) return false;
  if (trap.isIndex) {
    trap.args.rval().setBoolean(true);
    if (!trap.kind->set) return true;
    return trap.kind->set(cx, trap.target, trap.index, trap.args.get(2)) &&
           !IsStopRequested(cx);
  }
  JS::ObjectOpResult result;
  if (!JS_ForwardSetPropertyTo(cx, trap.target, trap.id, trap.args.get(2), trap.args.get(3),
                               result)) {
    return false;
  }
  trap.args.rval().setBoolean(result.ok());
  return true;
}

bool TrapHas(JSContext* cx, unsigned argc, JS::Value* vp) {
  Trap trap(cx, argc, vp);
  if (!trap.Begin()) return false;
  bool found = trap.InRange();
  if (!trap.IsElement() && !JS_HasPropertyById(cx, trap.target, trap.id, &found)) return false;
  trap.args.rval().setBoolean(found);
  return true;
}

bool TrapDelete(JSContext* cx, unsigned argc, JS::Value* vp) {
  Trap trap(cx, argc, vp);
  if (!trap.Begin()) return false;
  if (trap.IsElement()) {
    if (trap.InRange()) trap.kind->remove(trap.target, trap.index);
    trap.args.rval().setBoolean(true);
    return true;
  }
  JS::ObjectOpResult result;
  if (!JS_DeletePropertyById(cx, trap.target, trap.id, result)) return false;
  trap.args.rval().setBoolean(result.ok());
  return true;
}

bool AppendKey(JSContext* cx, JS::MutableHandleValueVector keys, JS::HandleId id) {
  JS::RootedValue key(cx);
  if (id.isInt()) {
    JSString* text = NewString(cx, std::to_string(id.toInt()));
    if (!text) return false;
    key.setString(text);
  } else if (!JS_IdToValue(cx, id, &key)) {
    return false;
  }
  return keys.append(key);
}

// What one element's key takes of the interpreter's heap at least: the smallest string cell,
// and its place in the key list and in the array made of it.
constexpr size_t kBytesPerElementKey = 16 + 2 * sizeof(JS::Value);

// The elements in order, then the target's own keys. A key list that the run's memory cannot
// hold is refused at once, before its building fills the heap, which would take minutes for
// a large byte array.
bool TrapOwnKeys(JSContext* cx, unsigned argc, JS::Value* vp) {
  Trap trap(cx, argc, vp);
  if (!trap.Begin()) return false;
  JS::RootedValueVector keys(cx);
  JS::RootedId id(cx);
  uint32_t count = trap.kind->count(trap.target);
  if (!MemoryAllows(cx, size_t(count) * kBytesPerElementKey)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    id = JS::PropertyKey::Int(static_cast<int32_t>(i));
    if (!AppendKey(cx, &keys, id)) return false;
  }
  JS::RootedIdVector ownKeys(cx);
  if (!js::GetPropertyKeys(cx, trap.target, JSITER_OWNONLY | JSITER_HIDDEN | JSITER_SYMBOLS,
                           &ownKeys)) {
    return false;
  }
  for (size_t i = 0; i < ownKeys.length(); ++i) {
    id = ownKeys[i];
    if (!AppendKey(cx, &keys, id)) return false;
  }
  JSObject* array = JS::NewArrayObject(cx, keys);
  if (!array) return false;
  trap.args.rval().setObject(*array);
  return true;
}

bool TrapGetOwnPropertyDescriptor(JSContext* cx, unsigned argc, JS::Value* vp) {
  Trap trap(cx, argc, vp);
  if (!trap.Begin()) return false;
  JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> descriptor(cx);
  if (trap.InRange()) {
    JS::RootedValue value(cx);
    if (!trap.kind->get(cx, trap.target, trap.index, &value) || IsStopRequested(cx)) {
      return false;
    }
    descriptor = mozilla::Some(JS::PropertyDescriptor::Data(value, JSPROP_ENUMERATE));
  } else if (!trap.IsElement() &&
             !JS_GetOwnPropertyDescriptorById(cx, trap.target, trap.id, &descriptor)) {
    return false;
  }
  return JS::FromPropertyDescriptor(cx, descriptor, trap.args.rval());
}

// The fields present in a descriptor object that the interpreter made from a valid
// descriptor (so their types are right).
bool ReadDescriptor(JSContext* cx, JS::HandleValue value,
                    JS::MutableHandle<JS::PropertyDescriptor> descriptor) {
  descriptor.set(JS::PropertyDescriptor::Empty());
  if (!value.isObject()) return true;
  JS::RootedObject object(cx);
  object = &value.toObject();
  JS::PropertyDescriptor& fields = descriptor.get();
  JS::RootedValue field(cx);
  auto read = [&](const char* name, bool& present) {
    return JS_HasProperty(cx, object, name, &present) &&
           (!present || JS_GetProperty(cx, object, name, &field));
  };
  bool present = false;
  if (!read("enumerable", present)) return false;
  if (present) fields.setEnumerable(JS::ToBoolean(field));
  if (!read("configurable", present)) return false;
  if (present) fields.setConfigurable(JS::ToBoolean(field));
  if (!read("value", present)) return false;
  if (present) fields.setValue(field);
  if (!read("writable", present)) return false;
  if (present) fields.setWritable(JS::ToBoolean(field));
  if (!read("get", present)) return false;
  if (present) fields.setGetter(field.isObject() ? &field.toObject() : nullptr);
  if (!read("set", present)) return false;
  if (present) fields.setSetter(field.isObject() ? &field.toObject() : nullptr);
  return true;
}

// An element takes the value of a data descriptor; other definitions go to the target.
bool TrapDefineProperty(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::Rooted<JS::PropertyDescriptor> descriptor(cx);
  Trap trap(cx, argc, vp);
  if (!trap.Begin() || !ReadDescriptor(cx, trap.args.get(2), &descriptor)) return false;
  if (trap.IsElement()) {
    trap.args.rval().setBoolean(!descriptor.get().isAccessorDescriptor());
    if (!descriptor.get().hasValue()) return true;
    JS::RootedValue value(cx);
    value = descriptor.get().value();
    return trap.kind->set(cx, trap.target, trap.index, value) && !IsStopRequested(cx);
  }
  JS::ObjectOpResult result;
  if (!JS_DefinePropertyById(cx, trap.target, trap.id, descriptor, result)) return false;
  trap.args.rval().setBoolean(result.ok());
  return true;
}

// Kinds whose elements are computed values only need the two access traps.
const JSFunctionSpec kValueTraps[] = {
    JS_FN("get", TrapGet, 3, 0),
    JS_FN("set", TrapSet, 4, 0),
    JS_FS_END,
};

const JSFunctionSpec kArrayTraps[] = {
    JS_FN("get", TrapGet, 3, 0),
    JS_FN("set", TrapSet, 4, 0),
    JS_FN("has", TrapHas, 2, 0),
    JS_FN("deleteProperty", TrapDelete, 2, 0),
    JS_FN("ownKeys", TrapOwnKeys, 1, 0),
    JS_FN("getOwnPropertyDescriptor", TrapGetOwnPropertyDescriptor, 2, 0),
    JS_FN("defineProperty", TrapDefineProperty, 3, 0),
    JS_FS_END,
};

// The proxy handler of `kind`, made once per run and shared by all its objects.
JSObject* HandlerOf(JSContext* cx, const IndexedKind& kind) {
  RegisteredKinds& kinds = CScriptEngine::FromContext(cx)->Kinds();
  if (JSObject* handler = kinds.Shared(&kind)) return handler;
  JS::RootedObject handler(cx, JS_NewObjectWithGivenProto(cx, &kHandlerClass, nullptr));
  if (!handler) return nullptr;
  JS::SetReservedSlot(handler, kKindSlot, JS::PrivateValue(const_cast<IndexedKind*>(&kind)));
  if (!JS_DefineFunctions(cx, handler, kind.count ? kArrayTraps : kValueTraps)) return nullptr;
  kinds.KeepShared(cx, &kind, handler);
  return handler;
}

}  // namespace

JSObject* NewIndexedObject(JSContext* cx, JS::HandleObject target, const IndexedKind& kind) {
  JS::RootedObject handler(cx, HandlerOf(cx, kind));
  if (!handler) return nullptr;
  JS::RootedObject constructor(cx);
  if (!JS_GetClassObject(cx, JSProto_Proxy, &constructor)) return nullptr;
  JS::RootedValue constructorValue(cx);
  constructorValue = JS::ObjectValue(*constructor);
  JS::RootedValueArray<2> arguments(cx);
  arguments[0].setObject(*target);
  arguments[1].setObject(*handler);
  JS::RootedObject proxy(cx);
  if (!JS::Construct(cx, constructorValue, arguments, &proxy)) return nullptr;
  return proxy;
}

JSObject* NewIndexedObject(JSContext* cx, const IndexedKind& kind, JS::HandleValue data) {
  JS::RootedObject target(cx);
  target = JS_NewObject(cx, &kDataTargetClass);
  if (!target) return nullptr;
  JS::SetReservedSlot(target, kDataSlot, data);
  return NewIndexedObject(cx, target, kind);
}

JS::Value GetIndexedData(JSObject* target) {
  if (JS::GetClass(target) != &kDataTargetClass) return JS::UndefinedValue();
  return JS::GetReservedSlot(target, kDataSlot);
}

JSObject* DefineIndexedObject(JSContext* cx, JS::HandleObject parent, const char* name,
                              const IndexedKind& kind, JS::HandleValue data) {
  JS::RootedObject member(cx);
  member = NewIndexedObject(cx, kind, data);
  if (!member || !JS_DefineProperty(cx, parent, name, member, kStaticMemberAttributes)) {
    return nullptr;
  }
  return member;
}

JSObject* GetIndexedTarget(JSObject* object) {
  return object && js::IsScriptedProxy(object) ? js::GetProxyTargetObject(object) : nullptr;
}
