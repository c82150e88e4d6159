/*
 * Converts script values to C++ ones, reports errors and implements the out-of-line parts of
 * `NativeCall`. A failed conversion returns an ordinary-looking value such as 0 or "", so failure
 * travels through the engine's stopRequested flag, which reporting sets. The argument helpers
 * therefore convert first and then test the flag, adding a second report that names the argument
 * and quotes its text. That text is built without running script, since the run is already ending
 * by then.
 */
#include "script/binding.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <vector>

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/PropertyDescriptor.h>
#include <js/Proxy.h>
#include <jsfriendapi.h>

#include "script/run_context.h"
#include "script/script_engine.h"
#include "script/text_encoding.h"

namespace {

// Formats into a stack buffer first and allocates only when that is too small: 255 characters fit
// beside the terminator, 256 take the second pass. The first pass uses a copy because vsnprintf
// consumes its va_list and the second pass needs it unread. A format error gives an empty string.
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

// Arrays longer than this are described by their first elements only, so that a message
// about a huge sparse array costs no more than a small one.
constexpr uint32_t kMaxDescribedElements = 1 << 16;

void AppendDescription(JSContext* cx, JS::HandleValue value, std::vector<JSObject*>& open,
                       std::string& text);

// An ordinary array's elements joined with commas, as Array.prototype.toString does, reading
// only its own data elements; holes, accessors and an array inside itself give nothing.
void AppendArrayDescription(JSContext* cx, JS::HandleObject array, std::vector<JSObject*>& open,
                            std::string& text) {
  // `open` holds the arrays now being described, outermost first. Finding this one there ends the
  // recursion: for a = [1, a, 2] the text is "1,,2". Because the entry is popped at the end, an
  // array that merely appears twice side by side is written out both times.
  for (JSObject* outer : open) {
    if (outer == array) return;
  }
  uint32_t length = 0;
  if (!JS::GetArrayLength(cx, array, &length)) return;
  open.push_back(array);
  JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> element(cx);
  JS::RootedValue elementValue(cx);
  JS::RootedId index(cx);
  for (uint32_t i = 0; i < std::min(length, kMaxDescribedElements); ++i) {
    // The comma comes before any skip, so holes and accessors keep their place: [1,,2] gives
    // "1,,2".
    if (i > 0) text += ',';
    index = JS::PropertyKey::Int(int32_t(i));
    if (!JS_GetOwnPropertyDescriptorById(cx, array, index, &element)) break;
    if (element.isNothing() || !element->isDataDescriptor()) continue;
    elementValue = element->value();
    if (!elementValue.isNullOrUndefined()) AppendDescription(cx, elementValue, open, text);
  }
  open.pop_back();
}

// The value's text as ArgString gives it, built without running script: primitives convert
// as usual, functions give their source, ordinary arrays their elements; any other object
// (whose toString could be the script's own) is "[object Object]".
void AppendDescription(JSContext* cx, JS::HandleValue value, std::vector<JSObject*>& open,
                       std::string& text) {
  JS::RootedString str(cx);
  if (!value.isObject()) {
    // A symbol does not convert; it is described by nothing.
    if (!value.isSymbol()) str = JS::ToString(cx, value);
  } else {
    JS::RootedObject object(cx, &value.toObject());
    bool isArray = false;
    // The proxy test comes first because reading a proxy's properties can run its handler, which
    // is script.
    if (!js::IsProxy(object) && JS::IsArrayObject(cx, object, &isArray) && isArray) {
      AppendArrayDescription(cx, object, open, text);
      return;
    }
    JS::RootedFunction function(
        cx, JS_ObjectIsFunction(object) ? JS_GetObjectFunction(object) : nullptr);
    str = function ? JS_DecompileFunction(cx, function) : nullptr;
    if (!function) text += "[object Object]";
  }
  std::string part;
  if (str && CopyLatin1(cx, str, part)) text += part;
  // A native that reports must return without a pending exception, so one raised by a failed
  // conversion here is dropped.
  JS_ClearPendingException(cx);
}

std::string DescribeValue(JSContext* cx, JS::HandleValue value) {
  std::vector<JSObject*> open;
  std::string text;
  AppendDescription(cx, value, open, text);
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

// Null is refused before the conversion, which would otherwise turn it into 0. Undefined converts
// to NaN and so ends in "Invalid integer.".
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
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. 2.5
  // becomes 3 and -2.5 becomes -2; 2147483647.5 rounds to 2147483648 and is refused.
  if (!(rounded >= std::numeric_limits<int>::min() &&
        rounded <= std::numeric_limits<int>::max())) {
    ReportScriptError(cx, "Invalid integer.");
    return 0;
  }
  return static_cast<int>(rounded);
}

// Accepts null, undefined and objects, giving "null", "undefined" or the result of the object's
// own toString. That toString may run script, so records fetched before this call must be fetched
// again after it.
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

// Null is reported although script counts it as false. Other values follow script truthiness:
// undefined and "" give false, the string "0" gives true.
bool ArgBool(JSContext* cx, JS::HandleValue value) {
  if (value.isBoolean()) return value.toBoolean();
  if (IsObjectOrNull(value)) {
    ReportScriptError(cx, "Invalid boolean (parameter is an object)");
    return false;
  }
  return JS::ToBoolean(value);
}

// Stricter than ArgInt: the string "1.5" is refused, as are booleans and undefined. NaN and the
// infinities are numbers and pass.
double ArgDouble(JSContext* cx, JS::HandleValue value) {
  if (value.isNumber()) return value.toNumber();
  ReportScriptError(cx, IsObjectOrNull(value) ? "Invalid double (parameter is an object)"
                                              : "Invalid double.");
  return 0.0;
}

// Null gives nullptr without a report, so a null result alone does not mean failure; stopRequested
// tells the two apart.
JSObject* ArgObject(JSContext* cx, JS::HandleValue value) {
  if (value.isObject()) return &value.toObject();
  if (!value.isNull()) ReportScriptError(cx, "Invalid object (parameter is not an object)");
  return nullptr;
}

// Unlike ArgObject, this refuses null, with the array message alone.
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

// Says nothing about range: 3.0 and 1e300 both pass, so an accepted value can still be too large
// for an int.
bool IsIntegerValue(const JS::Value& value) {
  if (value.isInt32()) return true;
  if (!value.isDouble()) return false;
  double number = value.toDouble();
  return std::isfinite(number) && number == std::trunc(number);
}

// The length is passed explicitly, so zero bytes inside the text are kept. Gives null when the
// allocation fails.
JSString* NewString(JSContext* cx, const std::string& text) {
  return JS_NewStringCopyN(cx, text.data(), text.size());
}

// The class comparison must precede the slot read: only an object of that class is known to hold a
// record pointer there. An undefined slot, as the finalizer leaves it, means no record.
void* GetWrappedRecord(JSObject* object, const JSClass* kind) {
  if (!object || JS::GetClass(object) != kind) return nullptr;
  const JS::Value& slot = JS::GetReservedSlot(object, kWrappedRecordSlot);
  return slot.isUndefined() ? nullptr : slot.toPrivate();
}

const char* NativeCall::Name() const {
  if (ownName) return ownName;
  if (!js::FunctionHasNativeReserved(callee)) return "";
  const JS::Value& name = js::GetFunctionNativeReserved(callee, kInternalNameSlot);
  return name.isUndefined() ? "" : static_cast<const char*>(name.toPrivate());
}

void* NativeCall::ThisRecord(const JSClass* kind) {
  JS::HandleValue self = args.thisv();
  void* record = self.isObject() ? GetWrappedRecord(&self.toObject(), kind) : nullptr;
  if (!record) FailInvalidThis();
  return record;
}

bool NativeCall::FailInvalidThis() { return FailF("%s called on invalid object", Name()); }

// The null result replaces the undefined that the constructor stored.
bool NativeCall::ReportTooFew(unsigned count) {
  FailF("%s called with less than %s parameters", Name(), std::to_string(count).c_str());
  args.rval().setNull();
  return false;
}

// `out` is written even on failure, then holding 0. The check looks at stopRequested and not at
// the value, so a genuine 0 passes. A missing argument reads as undefined and is reported as an
// invalid integer.
bool NativeCall::Int(unsigned index, int& out) {
  out = ArgInt(cx, args.get(index));
  return CheckArgument(index, "integer");
}

bool NativeCall::String(unsigned index, std::string& out) {
  out = ArgString(cx, args.get(index));
  return CheckArgument(index, "string");
}

// A missing argument reads as undefined, which gives false without a report; only Require catches
// it.
bool NativeCall::Bool(unsigned index, bool& out) {
  out = ArgBool(cx, args.get(index));
  return CheckArgument(index, "boolean");
}

bool NativeCall::Double(unsigned index, double& out) {
  out = ArgDouble(cx, args.get(index));
  return CheckArgument(index, "double");
}

// A null argument succeeds and leaves `out` null, so the native must test for it.
bool NativeCall::Object(unsigned index, JS::MutableHandleObject out) {
  out.set(ArgObject(cx, args.get(index)));
  return CheckArgument(index, "Object");
}

bool NativeCall::Array(unsigned index, JS::MutableHandleObject out) {
  out.set(ArgArray(cx, args.get(index)));
  return CheckArgument(index, "Array");
}

// Follows the report the conversion itself made. The index counts from zero: "abc" given as the
// first argument for an integer reads "Argument 0, invalid integer..." with "abc" quoted on the
// next line.
bool NativeCall::ReportArgument(unsigned index, const char* typeWord) {
  FailF("%s - Argument %d, invalid %s...\n\"%s\"", Name(), static_cast<int>(index), typeWord,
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

bool NativeCall::FailAllocationF(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string message = FormatV(format, arguments);
  va_end(arguments);
  return FailAllocation(message);
}

bool NativeCall::Failure(const std::string& text) {
  ReportFailure(cx, text);
  return false;
}

// False with no pending exception ends the script in a way its own try/catch cannot intercept, so
// the exception has to be cleared first.
bool NativeCall::StopQuietly() {
  JS_ClearPendingException(cx);
  script->SetLastError("");
  return false;
}

bool NativeCall::ReturnString(const std::string& text) {
  JSString* str = NewString(cx, text);
  if (!str) return false;
  args.rval().setString(str);
  return Done();
}

bool NativeCall::ReturnValue(JS::HandleValue value) {
  args.rval().set(value);
  return Done();
}
