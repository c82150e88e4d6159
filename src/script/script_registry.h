#pragma once
// The one way the script API is registered: every registration function gets the registry
// and hands it its file's tables (script/binder.h):
//
//   bool RegisterFileClass(ScriptRegistry& registry) {
//     return registry.WrappedClass<FileRecord>(Constructor<FileConstructor>(), kFileMethods);
//   }
//
// Each native's function object is made once per run with its internal name: global
// functions use their script name, methods and static-object functions "vs" + the kind + the
// name with its first letter upper-cased ("vsFileWrite", "vsVardelGetTime"), constructors the
// kind + "Constructor"; a table row may name it otherwise (NativeSpec::Named).
#include <jsapi.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/binder.h"
#include "script/wrapped_kind.h"

// The wrapped kinds registered for one run, and the internal names of its natives. The
// script engine owns it; the roots go before the context does.
class RegisteredKinds {
public:
  struct Kind {
    const JSClass* cls = nullptr;
    // Every object of the kind gets this prototype and the model's properties: the kind's
    // methods and accessors, whose function objects are made once per run.
    std::unique_ptr<JS::PersistentRootedObject> prototype;
    std::unique_ptr<JS::PersistentRootedObject> model;
  };

  // Null when the kind is not registered in this run.
  const Kind* Find(int number) const {
    if (number < 0 || size_t(number) >= kinds.size() || !kinds[number].cls) return nullptr;
    return &kinds[number];
  }
  void Add(int number, Kind kind);
  // Keeps `name` for the run and gives its text.
  const char* Keep(std::string name);

  // An object that every object of one sort shares for the run (the proxy handler of a sort
  // of indexed object), by its key; null before it is kept.
  JSObject* Shared(const void* key) const;
  void KeepShared(JSContext* cx, const void* key, JS::HandleObject object);

private:
  std::vector<Kind> kinds;
  std::deque<std::string> names;
  std::vector<std::pair<const void*, std::unique_ptr<JS::PersistentRootedObject>>> shared;
};

class ScriptRegistry {
public:
  ScriptRegistry(JSContext* cx, JS::HandleObject global, RegisteredKinds& kinds);

  JSContext* const cx;
  const JS::HandleObject global;

  // A constructible class of wrapped objects: the constructor on the global object under the
  // kind's name, a plain prototype object, and the methods and properties every object of the
  // kind gets (CreateWrapped), in table order. Gives the prototype, or null.
  template <typename Record>
  JSObject* WrappedClass(const NativeSpec& constructor, SpecList<NativeSpec> methods,
                         SpecList<PropertySpec> properties = {}) {
    using Kind = WrappedKind<Record>;
    return DefineClass(kKindNumber<Record>, &Kind::kClass, Kind::kName, constructor, methods,
                       properties);
  }

  // A kind whose objects only natives make (Input's Joysticks): no constructor, and its
  // objects inherit from Object.prototype, with the methods and properties as above.
  template <typename Record>
  bool WrappedClassWithoutConstructor(SpecList<NativeSpec> methods,
                                      SpecList<PropertySpec> properties = {}) {
    using Kind = WrappedKind<Record>;
    JS::RootedObject prototype(cx, JS::GetRealmObjectPrototype(cx));
    return prototype && DefineKind(kKindNumber<Record>, &Kind::kClass, Kind::kName, prototype,
                                   methods, properties);
  }

  // A static object (Vardel, Screen ...) as a read-only, permanent property of the global
  // object, or of `parent`; `kind` names its functions ("InputKeyboard" for
  // Input.keyboard). Gives the object, or null.
  JSObject* StaticObject(const char* name, SpecList<NativeSpec> functions,
                         SpecList<PropertySpec> properties = {});
  JSObject* StaticObject(JS::HandleObject parent, const char* name, const char* kind,
                         SpecList<NativeSpec> functions, SpecList<PropertySpec> properties = {},
                         const JSClass* cls = nullptr);

  // Global functions, named by their script names.
  bool Functions(SpecList<NativeSpec> functions);

private:
  JSObject* DefineClass(int number, const JSClass* cls, const char* kind,
                        const NativeSpec& constructor, SpecList<NativeSpec> methods,
                        SpecList<PropertySpec> properties);
  // Adds the kind to the run's kinds: its objects get `prototype` and a model's properties.
  bool DefineKind(int number, const JSClass* cls, const char* kind, JS::HandleObject prototype,
                  SpecList<NativeSpec> methods, SpecList<PropertySpec> properties);
  // Defines `functions` on `object`; kind null: named by their script names.
  bool DefineFunctions(JS::HandleObject object, const char* kind, SpecList<NativeSpec> functions);
  bool DefineProperties(JS::HandleObject object, SpecList<PropertySpec> properties);
  JSObject* NewNative(JSNative native, const char* name, unsigned declaredCount, unsigned flags,
                      const char* internalName);
  const char* InternalName(const char* kind, const NativeSpec& spec);

  RegisteredKinds& kinds;
};
