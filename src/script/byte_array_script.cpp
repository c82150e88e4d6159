// ByteArray objects. Each is an indexed object (script/indexed_object.h): the elements are
// the bytes, every other property lives on a hidden target of the ByteArray class, which
// holds the bytes, the methods and the `length` accessor, and whose prototype inherits
// from an empty array so that the generic array methods work on byte arrays.
#include "script/byte_array_script.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include <js/Array.h>
#include <js/Conversions.h>

#include "script/binder.h"
#include "script/indexed_object.h"
#include "script/md5.h"
#include "script/registrations.h"
#include "script/script_registry.h"

namespace {

ByteVector* BytesOf(JSObject* target) {
  return GetWrapped<ByteVector>(target, &WrappedKind<ByteVector>::kClass);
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

// Appends `count` bytes from `source`.
template <typename Source>
bool AppendBytes(JSContext* cx, ByteVector& bytes, Source source, size_t count) {
  size_t size = bytes.size();
  if (!Resize(cx, bytes, size + count)) return false;
  std::copy(source, source + count, bytes.begin() + size);
  return true;
}

// The bytes that one constructor or concat argument appends: an integer its low 8 bits,
// a string its characters, a byte array its bytes; any other value nothing. None of these
// runs script.
bool Append(JSContext* cx, ByteVector& bytes, JS::HandleValue value) {
  if (IsIntegerValue(value)) {
    uint8_t byte = static_cast<uint8_t>(JS::ToInt32(value.toNumber()));
    return AppendBytes(cx, bytes, &byte, 1);
  }
  if (value.isString()) {
    std::string text = ArgString(cx, value);
    return AppendBytes(cx, bytes, text.begin(), text.size());
  }
  const ByteVector* other = WrappedKind<ByteVector>::Unwrap(cx, value);
  return !other || AppendBytes(cx, bytes, other->begin(), other->size());
}

bool AppendAll(JSContext* cx, ByteVector& bytes, const JS::CallArgs& args) {
  for (unsigned i = 0; i < args.length(); ++i) {
    if (!Append(cx, bytes, args[i])) return false;
  }
  return true;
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

// Storing past the end grows the array with zeros first; negative indexes are ignored. The
// value is converted before the array is touched, since its conversion may resize it.
bool SetElement(JSContext* cx, JS::HandleObject target, int index, JS::HandleValue value) {
  if (index < 0) return true;
  uint8_t byte = static_cast<uint8_t>(ArgInt(cx, value));
  ByteVector* bytes = BytesOf(target);
  if (!bytes || IsStopRequested(cx)) return true;
  if (static_cast<size_t>(index) >= bytes->size() && !Resize(cx, *bytes, size_t(index) + 1)) {
    return false;
  }
  (*bytes)[index] = byte;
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

const IndexedKind kElements = {GetElement, SetElement, CountElements, RemoveElement};

// The length accessor.

int GetLength(NativeCall&, const ByteVector& bytes) { return static_cast<int>(bytes.size()); }

bool SetLength(NativeCall& call, ByteVector& bytes, int length) {
  return Resize(call.cx, bytes, std::max(length, 0));
}

// Constructor and methods.

// ByteArray(), ByteArray(n), or ByteArray(any number of integers, strings, byte arrays).
bool ByteArrayConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp);
  if (call.Count() == 1 && IsIntegerValue(call.args[0])) {
    int length = 0;
    if (!call.Int(0, length)) return false;
    JSObject* array = CreateByteArray(cx, length);
    return array && call.ReturnObject(array);
  }
  ByteVector bytes;
  return AppendAll(cx, bytes, call.args) && ReturnByteArray(call, bytes);
}

bool ByteArrayConcat(NativeCall& call, const ByteVector& bytes) {
  ByteVector joined = bytes;
  return AppendAll(call.cx, joined, call.args) && ReturnByteArray(call, joined);
}

// A slice bound: clamped to -size .. size, negative values counting from the end.
int SliceBound(int bound, int size) {
  if (bound > size) return size;
  if (bound < -size) return 0;
  return bound < 0 ? bound + size : bound;
}

bool ByteArraySlice(NativeCall& call, const ByteVector& bytes, std::optional<int> start,
                    std::optional<int> end) {
  int size = static_cast<int>(bytes.size());
  int first = SliceBound(start.value_or(0), size);
  int last = SliceBound(end.value_or(size), size);
  ByteVector part;
  if (last > first) part.assign(bytes.begin() + first, bytes.begin() + last);
  return ReturnByteArray(call, part);
}

bool ByteArrayToString(NativeCall& call, const ByteVector& bytes) {
  if (bytes.empty()) return call.Done();
  return call.ReturnString(std::string(bytes.begin(), bytes.end()));
}

bool ByteArrayHash(NativeCall& call, const ByteVector& bytes) {
  if (bytes.empty()) return call.Done();
  return call.ReturnString(Md5HexOf(bytes.data(), bytes.size()));
}

const NativeSpec kByteArrayMethods[] = {
    Method<ByteArrayConcat>("concat"),
    Method<ByteArraySlice>("slice"),
    Method<ByteArrayToString>("toString"),
    Method<ByteArrayHash>("hash"),
};

const PropertySpec kByteArrayProperties[] = {
    Property<GetLength, SetLength>("length", JSPROP_PERMANENT),
};

}  // namespace

ByteVector* WrappedKind<ByteVector>::Unwrap(JSContext*, const JS::Value& value) {
  return value.isObject() ? BytesOf(GetIndexedTarget(&value.toObject())) : nullptr;
}

void WrappedKind<ByteVector>::ReportInvalid(JSContext* cx, JS::HandleValue value) {
  bool isArray = false;
  if (value.isObject()) {
    JS::RootedObject object(cx, &value.toObject());
    if (!JS::IsArrayObject(cx, object, &isArray)) JS_ClearPendingException(cx);
  }
  ReportScriptError(cx, isArray ? "Invalid bytearray object" : "Invalid byte array object");
}

JSObject* CreateByteArray(JSContext* cx, int length, const void* bytes) {
  auto record = std::make_unique<ByteVector>();
  if (!Resize(cx, *record, std::max(length, 0))) return nullptr;
  if (bytes) {
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    std::copy(source, source + record->size(), record->begin());
  }
  JS::RootedObject target(cx, CreateWrapped(cx, std::move(record)));
  return target ? NewIndexedObject(cx, target, kElements) : nullptr;
}

bool RegisterByteArrayClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::RootedObject prototype(cx);
  prototype = registry.WrappedClass<ByteVector>(Native(nullptr, ByteArrayConstructor, 0),
                                                kByteArrayMethods, kByteArrayProperties);
  JS::RootedObject emptyArray(cx, JS::NewArrayObject(cx, 0));
  return prototype && emptyArray && JS_SetPrototype(cx, prototype, emptyArray);
}
