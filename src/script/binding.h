#pragma once
// The one protocol every native follows: find the engine, check `this` and the argument
// count, convert arguments (reporting the argument message on failure), call, return.
// Reported errors are not script exceptions: a native that reports returns false with no
// pending exception, which ends the whole running script.
#include <jsapi.h>
#include <js/Object.h>

#include <memory>
#include <string>

#include "script/native_memory.h"
#include "script/script_engine.h"

struct RunContext;

// Conversions of one value. Each reports through the error reporter on failure, which sets
// the engine's stopRequested, and returns the failure result (0, "", false, 0.0, null).
// ArgInt takes numbers, numeric strings and booleans; fractions round to the nearest
// integer, and NaN or values beyond 32 bits are "Invalid integer.".
int ArgInt(JSContext* cx, JS::HandleValue value);
std::string ArgString(JSContext* cx, JS::HandleValue value);
bool ArgBool(JSContext* cx, JS::HandleValue value);
double ArgDouble(JSContext* cx, JS::HandleValue value);
JSObject* ArgObject(JSContext* cx, JS::HandleValue value);
JSObject* ArgArray(JSContext* cx, JS::HandleValue value);

// Whether `value` holds an integer in the sense of the argument forms (a number with no
// fraction, not undefined).
bool IsIntegerValue(const JS::Value& value);

// True once a report has ended the running script (the engine's stopRequested).
bool IsStopRequested(JSContext* cx);

// Reports a message through the error reporter (the file and line of the calling script are
// added there), setting lastError and stopRequested.
void ReportScriptError(JSContext* cx, const std::string& message);
void ReportScriptErrorF(JSContext* cx, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Reports `text` + a line feed + the extra error text of the run context (the map engine's
// last error). Without one the message ends in its line feed and carries no file and line
// header.
void ReportFailure(JSContext* cx, const std::string& text);

// The run context of the engine whose interpreter context is `cx`.
RunContext& GetRunContext(JSContext* cx);

// The file-name rule of every function that takes a file or folder name.
bool IsValidPath(const std::string& path);

// Strings as 8-bit text: each byte is one character (Latin-1).
JSString* NewString(JSContext* cx, const std::string& text);

// Wrapped objects: a JSClass with a reserved slot that holds a pointer to the native record,
// one that holds the native memory reported for it (script/native_memory.h), and a finalizer
// that deletes the record. The class identity is the kind tag.
constexpr uint32_t kWrappedClassFlags =
    JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE;
constexpr uint32_t kWrappedRecordSlot = 0;
constexpr uint32_t kWrappedMemorySlot = 1;

// The record of `object` when it is of class `kind`, else null.
void* GetWrappedRecord(JSObject* object, const JSClass* kind);
template <typename T>
T* GetWrapped(JSObject* object, const JSClass* kind) {
  return static_cast<T*>(GetWrappedRecord(object, kind));
}
template <typename T>
T* GetWrapped(const JS::Value& value, const JSClass* kind) {
  return value.isObject() ? GetWrapped<T>(&value.toObject(), kind) : nullptr;
}

// The finalizer of a kind whose record is a T: deletes the record (whose destructor releases
// the native object through the engine service that made it), clears the slot and releases
// the native memory reported for it.
template <typename T>
void FinalizeWrapped(JS::GCContext*, JSObject* object) {
  ReleaseNativeMemory(object);
  JS::Value slot = JS::GetReservedSlot(object, kWrappedRecordSlot);
  if (slot.isUndefined()) return;
  delete static_cast<T*>(slot.toPrivate());
  JS::SetReservedSlot(object, kWrappedRecordSlot, JS::UndefinedValue());
}

// The class operations of a kind whose record is a T: the finalizer alone.
template <typename T>
inline constexpr JSClassOps kWrappedClassOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, FinalizeWrapped<T>, nullptr, nullptr, nullptr,
};

// Static objects, and the members that are built into them, are read-only and permanent.
constexpr unsigned kStaticMemberAttributes = JSPROP_READONLY | JSPROP_PERMANENT;

// One native call. Construction fetches the engine and its run context and clears
// gcAllowed; destruction sets it again (an accessor's call leaves gcAllowed as it is). Every
// argument helper returns false once it has reported, and the native returns that false.
class NativeCall {
public:
  // The internal name of the messages is the one stored with the native's function object
  // when it was registered (script/script_registry.h); it is read only when a message needs
  // it.
  NativeCall(JSContext* cx, unsigned argc, JS::Value* vp) : NativeCall(cx, argc, vp, nullptr) {}
  // A native that names itself.
  NativeCall(JSContext* cx, unsigned argc, JS::Value* vp, const char* name)
      : NativeCall(cx, argc, vp, name, true) {
    script->gcAllowed = false;
  }
  // The call of a property getter or setter.
  struct Accessor {};
  NativeCall(Accessor, JSContext* cx, unsigned argc, JS::Value* vp)
      : NativeCall(cx, argc, vp, nullptr, false) {}
  ~NativeCall() {
    if (managesCollection) script->gcAllowed = true;
  }
  NativeCall(const NativeCall&) = delete;
  NativeCall& operator=(const NativeCall&) = delete;

  JSContext* const cx;
  JS::CallArgs args;
  CScriptEngine* const script;
  RunContext& run;

  // The internal name used in messages ("vsFileWrite", "SetPersonX" ...).
  const char* Name() const;
  unsigned Count() const { return args.length(); }
  bool Has(unsigned index) const { return index < args.length(); }
  bool StopRequested() const { return script->stopRequested; }

  // The record of `this` when it is of class `kind`; otherwise reports
  // "%s called on invalid object" and gives null.
  template <typename T>
  T* This(const JSClass* kind) {
    return static_cast<T*>(ThisRecord(kind));
  }
  void* ThisRecord(const JSClass* kind);
  // Reports "%s called on invalid object" and gives false.
  bool FailInvalidThis();

  // Fewer than `count` arguments: reports "%s called with less than %s parameters", sets the
  // result to null and gives false.
  bool Require(unsigned count) { return args.length() >= count || ReportTooFew(count); }

  // Argument `index` converted; false after the argument message has been reported.
  bool Int(unsigned index, int& out);
  bool String(unsigned index, std::string& out);
  bool Bool(unsigned index, bool& out);
  bool Double(unsigned index, double& out);
  bool Object(unsigned index, JS::MutableHandleObject out);
  bool Array(unsigned index, JS::MutableHandleObject out);
  // Any other conversion (the unwrappers of Color, Surface ...): run it, then this check.
  template <typename Convert>
  bool Arg(unsigned index, const char* typeWord, Convert convert) {
    convert(args[index]);
    return CheckArgument(index, typeWord);
  }
  // When stopRequested is set, reports "%s - Argument %d, invalid %s...\n\"%s\"" and gives
  // false. The argument's text is made without running script.
  bool CheckArgument(unsigned index, const char* typeWord) {
    return !StopRequested() || ReportArgument(index, typeWord);
  }

  // Reports a message and gives false.
  bool Fail(const std::string& message);
  bool FailF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // For an allocation that did not succeed: the message, unless the run's memory limit
  // refused the memory and has reported "out of memory" already. False either way.
  bool FailAllocation(const std::string& message) { return !StopRequested() && Fail(message); }
  bool FailAllocationF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // ReportFailure(text) and false.
  bool Failure(const std::string& text);
  // Ends the running script without an error: lastError empty, false.
  bool StopQuietly();

  // Results. Each gives !stopRequested, the native's return value. Integers reach the
  // script exactly.
  bool Done() { return !StopRequested(); }
  bool ReturnInt(int value) {
    args.rval().setInt32(value);
    return Done();
  }
  bool ReturnNumber(double value) {
    args.rval().setNumber(value);
    return Done();
  }
  bool ReturnBool(bool value) {
    args.rval().setBoolean(value);
    return Done();
  }
  bool ReturnString(const std::string& text);
  bool ReturnObject(JSObject* object) {  // null gives a null result
    args.rval().setObjectOrNull(object);
    return Done();
  }
  bool ReturnValue(JS::HandleValue value);

private:
  // Report the count message and the argument message; both give false.
  bool ReportTooFew(unsigned count);
  bool ReportArgument(unsigned index, const char* typeWord);

  // The result slot holds the callee until the native sets a result, so the callee is kept
  // here for Name().
  JS::Rooted<JSObject*> callee;
  const char* const ownName;  // null: the name stored with the function object
  const bool managesCollection;  // false for accessors

  NativeCall(JSContext* cx, unsigned argc, JS::Value* vp, const char* name,
             bool managesCollection)
      : cx(cx),
        args(JS::CallArgsFromVp(argc, vp)),
        script(CScriptEngine::FromContext(cx)),
        run(script->GetRunContext()),
        callee(cx, &args.callee()),
        ownName(name),
        managesCollection(managesCollection) {
    // The result slot starts out holding the callee; natives without a result give
    // undefined.
    args.rval().setUndefined();
  }
};

// The reserved slot of a native's function object that holds its internal name (a
// PrivateValue of a const char* that lives as long as the run).
constexpr size_t kInternalNameSlot = 0;
