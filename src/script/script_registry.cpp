/*
 * Builds the classes, static objects and functions that scripts see in one run, and creates the
 * objects of its kinds. Each native becomes a function object that carries an internal name in a
 * reserved slot. A kind's methods and properties go on a model object rather than on the
 * prototype, and NewKindObject copies that model, so a kind must be registered before its first
 * object is made. RegisteredKinds keeps the models and the built names for the run.
 */
#include "script/script_registry.h"

#include <cctype>
#include <utility>

#include <js/PropertyAndElement.h>
#include <jsfriendapi.h>

#include "script/script_engine.h"

// Numbers count up from 0 for the whole process, not per run, so one number can index the table of
// every run.
int NewKindNumber() {
  static int count = 0;
  return count++;
}

// Adding number 5 to an empty table makes six entries, the first five still blank; adding a number
// again replaces its entry.
void RegisteredKinds::Add(int number, Kind kind) {
  if (size_t(number) >= kinds.size()) kinds.resize(number + 1);
  kinds[number] = std::move(kind);
}

// Function objects hold the returned pointer, so a stored string must stay in place while more
// names are added.
const char* RegisteredKinds::Keep(std::string name) {
  names.push_back(std::move(name));
  return names.back().c_str();
}

// Keys compare by address, not by content. KeepShared does not look for duplicates, so the first
// object kept under a key is the one found.
JSObject* RegisteredKinds::Shared(const void* key) const {
  for (const auto& [sharedKey, object] : shared) {
    if (sharedKey == key) return *object;
  }
  return nullptr;
}

// The persistent root keeps the object alive without any script reference; the engine drops the
// kinds before its final collection so that such objects can go too.
void RegisteredKinds::KeepShared(JSContext* cx, const void* key, JS::HandleObject object) {
  shared.emplace_back(key, std::make_unique<JS::PersistentRootedObject>(cx, object));
}

namespace {

// Objects with many more properties than this may be kept by SpiderMonkey as dictionaries,
// whose shape cannot be shared by copying; the largest kind has a few dozen.
constexpr size_t kMostModelProperties = 256;

// The kind of `kindNumber` in the run of `cx`; reports when it is not registered.
const RegisteredKinds::Kind* FindKind(JSContext* cx, int kindNumber) {
  const RegisteredKinds::Kind* kind = CScriptEngine::FromContext(cx)->Kinds().Find(kindNumber);
  if (!kind) ReportScriptError(cx, "This kind of object is not available in this run");
  return kind;
}

}  // namespace

JSObject* NewKindObject(JSContext* cx, int kindNumber) {
  const RegisteredKinds::Kind* kind = FindKind(cx, kindNumber);
  if (!kind) return nullptr;
  // The model's shape and slots are copied whole: every object of the kind gets its shape.
  JS::RootedObject object(cx, JS_NewObjectWithGivenProto(cx, kind->cls, *kind->prototype));
  // The copy needs an object of the model's own class and prototype. Copied slots refer to the
  // model's function objects, so no functions are made per object.
  if (!object || !JS_InitializePropertiesFromCompatibleNativeObject(cx, object, *kind->model)) {
    return nullptr;
  }
  return object;
}

ScriptRegistry::ScriptRegistry(JSContext* cx, JS::HandleObject global, RegisteredKinds& kinds)
    : cx(cx), global(global), kinds(kinds) {}

// A spec's own name wins, and a null kind leaves the script name as it is. Otherwise kind
// "RawFile" with method "read" gives "vsRawFileRead".
const char* ScriptRegistry::InternalName(const char* kind, const NativeSpec& spec) {
  if (spec.internalName) return spec.internalName;
  if (!kind) return spec.name;
  std::string method = spec.name;
  if (!method.empty()) method[0] = char(std::toupper(static_cast<unsigned char>(method[0])));
  return kinds.Keep(std::string("vs") + kind + method);
}

JSObject* ScriptRegistry::NewNative(JSNative native, const char* name, unsigned declaredCount,
                                    unsigned flags, const char* internalName) {
  JSFunction* function = js::NewFunctionWithReserved(cx, native, declaredCount, flags, name);
  if (!function) return nullptr;
  JSObject* object = JS_GetFunctionObject(function);
  // Only the pointer is stored, so the name must live as long as the function.
  js::SetFunctionNativeReserved(object, kInternalNameSlot,
                                JS::PrivateValue(const_cast<char*>(internalName)));
  return object;
}

bool ScriptRegistry::DefineFunctions(JS::HandleObject object, const char* kind,
                                     SpecList<NativeSpec> functions) {
  JS::RootedObject function(cx);
  for (const NativeSpec& spec : functions) {
    function = NewNative(spec.native, spec.name, spec.declaredCount, 0, InternalName(kind, spec));
    // Functions are writable, configurable and not enumerable, as JS_DefineFunctions makes
    // them.
    if (!function || !JS_DefineProperty(cx, object, spec.name, function, 0)) return false;
  }
  return true;
}

bool ScriptRegistry::DefineProperties(JS::HandleObject object, SpecList<PropertySpec> properties) {
  JS::RootedObject getter(cx), setter(cx);
  for (const PropertySpec& spec : properties) {
    getter = NewNative(spec.getter, spec.name, 0, 0, spec.name);
    setter = spec.setter ? NewNative(spec.setter, spec.name, 1, 0, spec.name) : nullptr;
    // A missing setter is a failure only when the spec names one; otherwise the property is
    // read-only.
    if (!getter || (spec.setter && !setter) ||
        !JS_DefineProperty(cx, object, spec.name, getter, setter, spec.attributes)) {
      return false;
    }
  }
  return true;
}

JSObject* ScriptRegistry::DefineClass(int number, const JSClass* cls, const char* kind,
                                      const NativeSpec& constructor, SpecList<NativeSpec> methods,
                                      SpecList<PropertySpec> properties) {
  // Methods and properties count together: 200 and 57 make 257, which is refused before anything
  // is defined.
  if (methods.size() + properties.size() > kMostModelProperties) return nullptr;
  const char* constructorName =
      constructor.internalName ? constructor.internalName
                               : kinds.Keep(std::string(kind) + "Constructor");
  JS::RootedObject constructorObject(cx);
  constructorObject = NewNative(constructor.native, kind, constructor.declaredCount,
                                JSFUN_CONSTRUCTOR, constructorName);
  // The prototype gets none of the kind's methods. Objects carry them as their own, which hide
  // anything of the same name that a script puts here.
  JS::RootedObject prototype(cx, JS_NewPlainObject(cx));
  if (!constructorObject || !prototype ||
      !JS_LinkConstructorAndPrototype(cx, constructorObject, prototype) ||
      !JS_DefineProperty(cx, global, kind, constructorObject, 0)) {
    return nullptr;
  }
  return DefineKind(number, cls, kind, prototype, methods, properties) ? prototype.get() : nullptr;
}

bool ScriptRegistry::DefineKind(int number, const JSClass* cls, const char* kind,
                                JS::HandleObject prototype, SpecList<NativeSpec> methods,
                                SpecList<PropertySpec> properties) {
  // The model carries the kind's methods and properties; it never reaches scripts.
  JS::RootedObject model(cx, JS_NewObjectWithoutMetadata(cx, cls, prototype));
  if (!model || !DefineFunctions(model, kind, methods) || !DefineProperties(model, properties)) {
    return false;
  }
  // The entry is added only once the model is complete, so a failed definition leaves no
  // half-built kind to copy.
  RegisteredKinds::Kind entry;
  entry.cls = cls;
  entry.prototype = std::make_unique<JS::PersistentRootedObject>(cx, prototype);
  entry.model = std::make_unique<JS::PersistentRootedObject>(cx, model);
  kinds.Add(number, std::move(entry));
  return true;
}

JSObject* ScriptRegistry::StaticObject(const char* name, SpecList<NativeSpec> functions,
                                       SpecList<PropertySpec> properties) {
  // The object's name doubles as the kind in its functions' internal names.
  return StaticObject(global, name, name, functions, properties);
}

JSObject* ScriptRegistry::StaticObject(JS::HandleObject parent, const char* name,
                                       const char* kind, SpecList<NativeSpec> functions,
                                       SpecList<PropertySpec> properties, const JSClass* cls) {
  JS::RootedObject object(cx, JS_DefineObject(cx, parent, name, cls, kStaticMemberAttributes));
  if (!object || !DefineFunctions(object, kind, functions) ||
      !DefineProperties(object, properties)) {
    return nullptr;
  }
  return object;
}

bool ScriptRegistry::Functions(SpecList<NativeSpec> functions) {
  return DefineFunctions(global, nullptr, functions);
}
