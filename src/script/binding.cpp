#include "script/binding.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include "script/run_context.h"
#include "script/script_engine.h"
#include "script/text_encoding.h"

namespace {

std::string FormatV(const char* format, va_list arguments) {
  char small[256];
  va_list copy;
  va_copy(copy, arguments);
  int length = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (length < 0) return std::string();
  if (static_cast<size_t>(length) < sizeof small) return std::string(small, length);
  std::string text(length, '\0');
  vsnprintf(text.data(), length + 1, format, arguments);
  return text;
}

// An object, or null, which the conversions treat like an object.
bool IsObjectOrNull(const JS::Value& value) { return value.isObject() || value.isNull(); }

// The value's text as ArgString gives it, without a report: used inside messages.
std::string DescribeValue(JSContext* cx, JS::HandleValue value) {
  std::string text;
  JS::RootedString str(cx, JS::ToString(cx, value));
  if (!str || !CopyLatin1(cx, str, text)) {
    JS_ClearPendingException(cx);
    text.clear();
  }
  return text;
}

}  // namespace

bool IsStopRequested(JSContext* cx) { return CScriptEngine::FromContext(cx)->stopRequested; }

void ReportScriptError(JSContext* cx, const std::string& message) {
  CScriptEngine::FromContext(cx)->ReportError(message);
}

void ReportScriptErrorF(JSContext* cx, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string message = FormatV(format, arguments);
  va_end(arguments);
  ReportScriptError(cx, message);
}

void ReportFailure(JSContext* cx, const std::string& text) {
  ReportScriptError(cx, text + "\n" + GetRunContext(cx).ExtraErrorText());
}

RunContext& GetRunContext(JSContext* cx) {
  return CScriptEngine::FromContext(cx)->GetRunContext();
}

int ArgInt(JSContext* cx, JS::HandleValue value) {
  if (value.isInt32()) return value.toInt32();
  if (IsObjectOrNull(value)) {
    ReportScriptError(cx, "Invalid integer (parameter is an object)");
    return 0;
  }
  double number;
  if (!JS::ToNumber(cx, value, &number)) number = std::nan("");
  // Fractions round to the nearest integer; what does not fit in 32 bits is no integer.
  double rounded = std::floor(number + 0.5);
  if (!(rounded >= std::numeric_limits<int>::min() &&
        rounded <= std::numeric_limits<int>::max())) {
    ReportScriptError(cx, "Invalid integer.");
    return 0;
  }
  return static_cast<int>(rounded);
}

std::string ArgString(JSContext* cx, JS::HandleValue value) {
  std::string text;
  JS::RootedString str(cx, value.isString() ? value.toString() : JS::ToString(cx, value));
  if (!str || !CopyLatin1(cx, str, text)) {
    // A toString() that throws: its exception becomes the report.
    CScriptEngine::FromContext(cx)->ReportException();
    text.clear();
  }
  return text;
}

bool ArgBool(JSContext* cx, JS::HandleValue value) {
  if (value.isBoolean()) return value.toBoolean();
  if (IsObjectOrNull(value)) {
    ReportScriptError(cx, "Invalid boolean (parameter is an object)");
    return false;
  }
  return JS::ToBoolean(value);
}

double ArgDouble(JSContext* cx, JS::HandleValue value) {
  if (value.isNumber()) return value.toNumber();
  ReportScriptError(cx, IsObjectOrNull(value) ? "Invalid double (parameter is an object)"
                                              : "Invalid double.");
  return 0.0;
}

JSObject* ArgObject(JSContext* cx, JS::HandleValue value) {
  if (value.isObject()) return &value.toObject();
  if (!value.isNull()) ReportScriptError(cx, "Invalid object (parameter is not an object)");
  return nullptr;
}

JSObject* ArgArray(JSContext* cx, JS::HandleValue value) {
  // A non-object gets the object message first, then the array message.
  if (!IsObjectOrNull(value)) ArgObject(cx, value);
  JS::RootedObject object(cx, value.isObject() ? &value.toObject() : nullptr);
  bool isArray = false;
  if (!object || !JS::IsArrayObject(cx, object, &isArray) || !isArray) {
    ReportScriptError(cx, "Invalid array (parameter is not an array)");
    return nullptr;
  }
  return object;
}

bool IsIntegerValue(const JS::Value& value) {
  if (value.isInt32()) return true;
  if (!value.isDouble()) return false;
  double number = value.toDouble();
  return std::isfinite(number) && number == std::trunc(number);
}

JSString* NewString(JSContext* cx, const std::string& text) {
  return JS_NewStringCopyN(cx, text.data(), text.size());
}

void* GetWrappedRecord(JSObject* object, const JSClass* kind) {
  if (!object || JS::GetClass(object) != kind) return nullptr;
  const JS::Value& slot = JS::GetReservedSlot(object, kWrappedRecordSlot);
  return slot.isUndefined() ? nullptr : slot.toPrivate();
}

JSObject* CreateWrapped(JSContext* cx, const JSClass* kind, const JSFunctionSpec* methods,
                        void* record) {
  JS::RootedObject prototype(cx, CScriptEngine::FromContext(cx)->GetClassPrototype(kind));
  JS::RootedObject object(cx);
  object = prototype ? JS_NewObjectWithGivenProto(cx, kind, prototype) : JS_NewObject(cx, kind);
  if (!object) return nullptr;
  if (methods && !JS_DefineFunctions(cx, object, methods)) return nullptr;
  JS::SetReservedSlot(object, kWrappedRecordSlot, JS::PrivateValue(record));
  return object;
}

JSObject* DefineStaticObject(JSContext* cx, JS::HandleObject parent, const char* name,
                             const JSFunctionSpec* functions, const JSPropertySpec* properties,
                             const JSClass* cls) {
  JS::RootedObject object(cx);
  object = JS_DefineObject(cx, parent, name, cls, kStaticMemberAttributes);
  if (!object) return nullptr;
  if (functions && !JS_DefineFunctions(cx, object, functions)) return nullptr;
  if (properties && !JS_DefineProperties(cx, object, properties)) return nullptr;
  return object;
}

NativeCall::NativeCall(JSContext* cx, unsigned argc, JS::Value* vp, const char* name)
    : cx(cx),
      args(JS::CallArgsFromVp(argc, vp)),
      name(name),
      script(CScriptEngine::FromContext(cx)),
      run(script->GetRunContext()) {
  script->gcAllowed = false;
  // The result slot starts out holding the callee; functions without a result give undefined.
  args.rval().setUndefined();
}

NativeCall::~NativeCall() { script->gcAllowed = true; }

void* NativeCall::ThisRecord(const JSClass* kind) {
  JS::HandleValue self = args.thisv();
  void* record = self.isObject() ? GetWrappedRecord(&self.toObject(), kind) : nullptr;
  if (!record) FailInvalidThis();
  return record;
}

bool NativeCall::FailInvalidThis() { return FailF("%s called on invalid object", name); }

bool NativeCall::Require(unsigned count) {
  if (args.length() >= count) return true;
  FailF("%s called with less than %s parameters", name, std::to_string(count).c_str());
  args.rval().setNull();
  return false;
}

bool NativeCall::Int(unsigned index, int& out) {
  out = ArgInt(cx, args.get(index));
  return CheckArgument(index, "integer");
}

bool NativeCall::String(unsigned index, std::string& out) {
  out = ArgString(cx, args.get(index));
  return CheckArgument(index, "string");
}

bool NativeCall::Bool(unsigned index, bool& out) {
  out = ArgBool(cx, args.get(index));
  return CheckArgument(index, "boolean");
}

bool NativeCall::Double(unsigned index, double& out) {
  out = ArgDouble(cx, args.get(index));
  return CheckArgument(index, "double");
}

bool NativeCall::Object(unsigned index, JS::MutableHandleObject out) {
  out.set(ArgObject(cx, args.get(index)));
  return CheckArgument(index, "Object");
}

bool NativeCall::Array(unsigned index, JS::MutableHandleObject out) {
  out.set(ArgArray(cx, args.get(index)));
  return CheckArgument(index, "Array");
}

bool NativeCall::CheckArgument(unsigned index, const char* typeWord) {
  if (!script->stopRequested) return true;
  FailF("%s - Argument %d, invalid %s...\n\"%s\"", name, static_cast<int>(index), typeWord,
        DescribeValue(cx, args.get(index)).c_str());
  return false;
}

bool NativeCall::Fail(const std::string& message) {
  ReportScriptError(cx, message);
  return false;
}

bool NativeCall::FailF(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string message = FormatV(format, arguments);
  va_end(arguments);
  return Fail(message);
}

bool NativeCall::Failure(const std::string& text) {
  ReportFailure(cx, text);
  return false;
}

bool NativeCall::StopQuietly() {
  JS_ClearPendingException(cx);
  script->SetLastError("");
  return false;
}

bool NativeCall::Done() { return !script->stopRequested; }

bool NativeCall::ReturnInt(int value) {
  args.rval().setInt32(value);
  return Done();
}

bool NativeCall::ReturnNumber(double value) {
  args.rval().setNumber(value);
  return Done();
}

bool NativeCall::ReturnBool(bool value) {
  args.rval().setBoolean(value);
  return Done();
}

bool NativeCall::ReturnString(const std::string& text) {
  JSString* str = NewString(cx, text);
  if (!str) return false;
  args.rval().setString(str);
  return Done();
}

bool NativeCall::ReturnObject(JSObject* object) {
  args.rval().setObjectOrNull(object);
  return Done();
}

bool NativeCall::ReturnValue(JS::HandleValue value) {
  args.rval().set(value);
  return Done();
}
