#pragma once
// Script objects that hold no data of their own and always act on the running map: the map
// engine object that GetMapEngine() gives and its tileset object. A fresh one is made each
// time; its kind's record is an empty value, found from the object's class and its mark.
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <jsapi.h>

#include <optional>

#include "script/binder.h"
#include "script/script_registry.h"
#include "script/wrapped_kind.h"

constexpr uint32_t kRunningMapObjectSlot = 0;  // true on the objects made for scripts

// The class of such a kind: one reserved slot for the mark, no finalizer.
constexpr JSClass RunningMapObjectClass(const char* name) {
  return JSClass{name, JSCLASS_HAS_RESERVED_SLOTS(1), nullptr, nullptr, nullptr, nullptr};
}

// The Unwrap of a kind whose record is the empty Record. The kind's model object (which never
// reaches scripts) carries no mark, so it is no object of the kind.
template <typename Record>
struct RunningMapKind {
  static std::optional<Record> Unwrap(JSContext*, const JS::Value& value) {
    if (!value.isObject() || JS::GetClass(&value.toObject()) != &WrappedKind<Record>::kClass ||
        !JS::GetReservedSlot(&value.toObject(), kRunningMapObjectSlot).isTrue()) {
      return std::nullopt;
    }
    return Record{};
  }
};

// A new object of Record's kind, or null.
template <typename Record>
JSObject* NewRunningMapObject(JSContext* cx) {
  JSObject* object = NewKindObject(cx, kKindNumber<Record>);
  if (object) JS::SetReservedSlot(object, kRunningMapObjectSlot, JS::TrueValue());
  return object;
}

// What the registry asks of every class: these objects are made by the engine only, so the
// constructor is taken off the global object again right after it is registered.
inline bool NoConstructor(NativeCall& call) { return call.Done(); }

// Registers Record's kind with its methods and properties, without a global constructor.
template <typename Record>
bool RegisterRunningMapKind(ScriptRegistry& registry, SpecList<NativeSpec> methods,
                            SpecList<PropertySpec> properties = {}) {
  return registry.WrappedClass<Record>(Constructor<NoConstructor>(), methods, properties) &&
         JS_DeleteProperty(registry.cx, registry.global, WrappedKind<Record>::kName);
}
