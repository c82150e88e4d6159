// ByteArray objects. Each is an indexed object (script/indexed_object.h): the elements are
// the bytes, every other property lives on a hidden target of the ByteArray class, which
// holds the bytes, the methods and the `length` accessor, and whose prototype inherits
// from an empty array so that the generic array methods work on byte arrays.
#include "script/byte_array_script.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "script/binding.h"
#include "script/script_registry.h"
#include "script/indexed_object.h"
#include "script/md5.h"
#include "script/registrations.h"

namespace {

struct ByteArrayRecord {
  ByteVector bytes;
};

const JSClass kByteArrayClass = {"ByteArray", kWrappedClassFlags,
                                 &kWrappedClassOps<ByteArrayRecord>, nullptr, nullptr, nullptr};

ByteVector* BytesOf(JSObject* target) {
  ByteArrayRecord* record = GetWrapped<ByteArrayRecord>(target, &kByteArrayClass);
  return record ? &record->bytes : nullptr;
}

ByteVector* BytesOf(const JS::Value& value) {
  return value.isObject() ? BytesOf(GetIndexedTarget(&value.toObject())) : nullptr;
}

// Resizes, reporting when the memory cannot be had.
bool Resize(JSContext* cx, ByteVector& bytes, size_t size) {
  try {
    bytes.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    JS_ReportOutOfMemory(cx);
    return false;
  }
}

// The bytes that one constructor or concat argument appends: an integer its low 8 bits,
// a string its characters, a byte array its bytes; any other value nothing.
bool Append(JSContext* cx, ByteVector& bytes, JS::HandleValue value) {
  size_t size = bytes.size();
  if (IsIntegerValue(value)) {
    if (!Resize(cx, bytes, size + 1)) return false;
    bytes[size] = static_cast<uint8_t>(JS::ToInt32(value.toNumber()));
  } else if (value.isString()) {
    std::string text = ArgString(cx, value);
    if (!Resize(cx, bytes, size + text.size())) return false;
    std::memcpy(bytes.data() + size, text.data(), text.size());
  } else if (const ByteVector* other = BytesOf(value)) {
    if (!Resize(cx, bytes, size + other->size())) return false;
    std::copy(other->begin(), other->end(), bytes.begin() + size);
  }
  return true;
}

bool AppendAll(JSContext* cx, ByteVector& bytes, const JS::CallArgs& args) {
  for (unsigned i = 0; i < args.length(); ++i) {
    if (!Append(cx, bytes, args[i])) return false;
  }
  return true;
}

// The bytes of `this`; reports "%s called on invalid object" when it is no byte array.
ByteVector* ThisBytes(NativeCall& call) {
  ByteVector* bytes = BytesOf(call.args.thisv());
  if (!bytes) call.FailInvalidThis();
  return bytes;
}

bool ReturnByteArray(NativeCall& call, const ByteVector& bytes) {
  JSObject* array = CreateByteArray(call.cx, static_cast<int>(bytes.size()), bytes.data());
  return array && call.ReturnObject(array);
}

// Element hooks.

bool GetElement(JSContext* cx, JS::HandleObject target, int index, JS::MutableHandleValue value) {
  const ByteVector* bytes = BytesOf(target);
  if (bytes && index >= 0 && static_cast<size_t>(index) < bytes->size()) {
    value.setInt32((*bytes)[index]);
  } else {
    value.setUndefined();
  }
  return true;
}

// Storing past the end grows the array with zeros first; negative indexes are ignored.
bool SetElement(JSContext* cx, JS::HandleObject target, int index, JS::HandleValue value) {
  ByteVector* bytes = BytesOf(target);
  if (!bytes || index < 0) return true;
  if (static_cast<size_t>(index) >= bytes->size() && !Resize(cx, *bytes, size_t(index) + 1)) {
    return false;
  }
  (*bytes)[index] = static_cast<uint8_t>(ArgInt(cx, value));
  return true;
}

uint32_t CountElements(JSObject* target) {
  const ByteVector* bytes = BytesOf(target);
  return bytes ? static_cast<uint32_t>(bytes->size()) : 0;
}

void RemoveElement(JSObject* target, int index) {
  ByteVector* bytes = BytesOf(target);
  if (bytes) bytes->erase(bytes->begin() + index);
}

// The length accessor.

bool GetLength(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const ByteVector* bytes = BytesOf(args.thisv());
  args.rval().set(bytes ? JS::Int32Value(static_cast<int>(bytes->size())) : JS::UndefinedValue());
  return true;
}

bool SetLength(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ByteVector* bytes = BytesOf(args.thisv());
  if (!bytes) return true;
  int length = ArgInt(cx, args.get(0));
  return Resize(cx, *bytes, std::max(length, 0)) && !IsStopRequested(cx);
}

// Constructor and methods.

bool ByteArrayConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ByteArrayConstructor");
  if (call.Count() == 1 && IsIntegerValue(call.args[0])) {
    int length = 0;
    if (!call.Int(0, length)) return false;
    JSObject* array = CreateByteArray(cx, length);
    return array && call.ReturnObject(array);
  }
  ByteVector bytes;
  return AppendAll(cx, bytes, call.args) && ReturnByteArray(call, bytes);
}

bool ByteArrayConcat(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsByteArrayConcat");
  const ByteVector* bytes = ThisBytes(call);
  if (!bytes) return false;
  ByteVector joined = *bytes;
  return AppendAll(cx, joined, call.args) && ReturnByteArray(call, joined);
}

// A slice bound: clamped to -size .. size, negative values counting from the end.
int SliceBound(int bound, int size) {
  if (bound > size) return size;
  if (bound < -size) return 0;
  return bound < 0 ? bound + size : bound;
}

bool ByteArraySlice(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsByteArraySlice");
  const ByteVector* bytes = ThisBytes(call);
  if (!bytes) return false;
  int size = static_cast<int>(bytes->size());
  int start = 0;
  int end = size;
  if (call.Has(0) && !call.Int(0, start)) return false;
  if (call.Has(1) && !call.Int(1, end)) return false;
  start = SliceBound(start, size);
  end = SliceBound(end, size);
  ByteVector part;
  if (end > start) part.assign(bytes->begin() + start, bytes->begin() + end);
  return ReturnByteArray(call, part);
}

bool ByteArrayToString(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsByteArrayToString");
  const ByteVector* bytes = ThisBytes(call);
  if (!bytes) return false;
  if (bytes->empty()) return call.Done();
  return call.ReturnString(std::string(bytes->begin(), bytes->end()));
}

bool ByteArrayHash(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsByteArrayHash");
  const ByteVector* bytes = ThisBytes(call);
  if (!bytes) return false;
  if (bytes->empty()) return call.Done();
  return call.ReturnString(Md5HexOf(bytes->data(), bytes->size()));
}

const IndexedKind kElements = {GetElement, SetElement, CountElements, RemoveElement};

const JSFunctionSpec kByteArrayMethods[] = {
    JS_FN("concat", ByteArrayConcat, 0, 0),
    JS_FN("slice", ByteArraySlice, 0, 0),
    JS_FN("toString", ByteArrayToString, 0, 0),
    JS_FN("hash", ByteArrayHash, 0, 0),
    JS_FS_END,
};

const JSPropertySpec kByteArrayProperties[] = {
    JS_PSGS("length", GetLength, SetLength, JSPROP_PERMANENT),
    JS_PS_END,
};

}  // namespace

JSObject* CreateByteArray(JSContext* cx, int length, const void* bytes) {
  auto record = std::make_unique<ByteArrayRecord>();
  if (!Resize(cx, record->bytes, std::max(length, 0))) return nullptr;
  if (bytes) std::memcpy(record->bytes.data(), bytes, record->bytes.size());
  JS::RootedObject target(cx);
  target = CreateWrapped(cx, &kByteArrayClass, kByteArrayMethods, std::move(record));
  if (!target || !JS_DefineProperties(cx, target, kByteArrayProperties)) return nullptr;
  return NewIndexedObject(cx, target, kElements);
}

ByteVector* ArgByteArray(JSContext* cx, JS::HandleValue value) {
  if (ByteVector* bytes = BytesOf(value)) return bytes;
  bool isArray = false;
  if (value.isObject()) {
    JS::RootedObject object(cx);
    object = &value.toObject();
    if (!JS::IsArrayObject(cx, object, &isArray)) JS_ClearPendingException(cx);
  }
  ReportScriptError(cx, isArray ? "Invalid bytearray object" : "Invalid byte array object");
  return nullptr;
}

bool ByteArrayArg(NativeCall& call, unsigned index, ByteVector*& bytes) {
  return call.Arg(index, "ByteArray",
                  [&](JS::HandleValue value) { bytes = ArgByteArray(call.cx, value); });
}

bool RegisterByteArrayClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  JS::RootedObject emptyArray(cx);
  emptyArray = JS::NewArrayObject(cx, 0);
  JS::RootedObject prototype(cx);
  prototype = JS_NewPlainObject(cx);
  if (!emptyArray || !prototype || !JS_SetPrototype(cx, prototype, emptyArray)) return false;
  JSFunction* constructor =
      JS_DefineFunction(cx, global, "ByteArray", ByteArrayConstructor, 0, JSFUN_CONSTRUCTOR);
  if (!constructor) return false;
  JS::RootedObject constructorObject(cx);
  constructorObject = JS_GetFunctionObject(constructor);
  return JS_LinkConstructorAndPrototype(cx, constructorObject, prototype);
}
