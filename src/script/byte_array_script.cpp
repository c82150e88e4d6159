// ByteArray objects. Each is an indexed object (script/indexed_object.h): the elements are
// the bytes, every other property lives on a hidden target of the ByteArray class, which
// holds the bytes, the methods and the `length` accessor, and whose prototype inherits
// from an empty array so that the generic array methods work on byte arrays.
#include "script/byte_array_script.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include <js/Array.h>
#include <js/Conversions.h>

#include "files/try_allocate.h"
#include "script/binder.h"
#include "script/indexed_object.h"
#include "script/md5.h"
#include "script/native_memory.h"
#include "script/registrations.h"
#include "script/script_registry.h"

namespace {

// A length is a 32-bit integer, so no byte array holds more bytes than this.
constexpr size_t kMaxLength = INT_MAX;
constexpr const char* kTooLarge = "ByteArray too large: a byte array holds at most 2147483647 bytes";

ByteVector* BytesOf(JSObject* target) {
  return GetWrapped<ByteVector>(target, &WrappedKind<ByteVector>::kClass);
}

// Gives `bytes` room for `size` bytes, the memory asked of the run's budget first; false after
// the report. Growth by a little at a time takes half as much again, so that filling an array
// element by element stays linear.
bool MakeRoom(JSContext* cx, ByteVector& bytes, size_t size) {
  if (size > kMaxLength) {
    ReportScriptError(cx, kTooLarge);
    return false;
  }
  const size_t capacity = bytes.capacity();
  if (size <= capacity) return true;
  const size_t grown = std::min(kMaxLength, capacity + capacity / 2);
  const size_t wanted = std::max(size, grown);
  if (!ReserveNativeMemory(cx, wanted - capacity)) return false;
  if (TryAllocate([&] { bytes.reserve(wanted); })) return true;
  ReportNativeOutOfMemory(cx);
  return false;
}

// Resizes, new bytes zero; false after the report.
bool Resize(JSContext* cx, ByteVector& bytes, size_t size) {
  if (!MakeRoom(cx, bytes, size)) return false;
  bytes.resize(size);
  return true;
}

// The bytes that one constructor or concat argument appends: an integer its low 8 bits,
// a string its characters, a byte array its bytes; any other value nothing. None of these
// runs script.
size_t AppendedSize(JSContext* cx, JS::HandleValue value) {
  if (IsIntegerValue(value)) return 1;
  if (value.isString()) return JS_GetStringLength(value.toString());
  const ByteVector* other = WrappedKind<ByteVector>::Unwrap(cx, value);
  return other ? other->size() : 0;
}

void Append(JSContext* cx, ByteVector& bytes, JS::HandleValue value) {
  if (IsIntegerValue(value)) {
    bytes.push_back(static_cast<uint8_t>(JS::ToInt32(value.toNumber())));
  } else if (value.isString()) {
    std::string text = ArgString(cx, value);
    bytes.insert(bytes.end(), text.begin(), text.end());
  } else if (const ByteVector* other = WrappedKind<ByteVector>::Unwrap(cx, value)) {
    bytes.insert(bytes.end(), other->begin(), other->end());
  }
}

// `joined` becomes `first` (when given) followed by what every argument appends; the memory
// for all of it is asked for at once.
bool Join(JSContext* cx, const ByteVector* first, const JS::CallArgs& args, ByteVector& joined) {
  size_t size = first ? first->size() : 0;
  for (unsigned i = 0; i < args.length() && size <= kMaxLength; ++i) {
    size += AppendedSize(cx, args[i]);
  }
  if (!MakeRoom(cx, joined, size)) return false;
  if (first) joined.assign(first->begin(), first->end());
  for (unsigned i = 0; i < args.length(); ++i) Append(cx, joined, args[i]);
  return !IsStopRequested(cx);
}

bool ReturnByteArray(NativeCall& call, ByteVector bytes) {
  JSObject* array = CreateByteArray(call.cx, std::move(bytes));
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
  if (static_cast<size_t>(index) >= bytes->size()) {
    const bool grown = Resize(cx, *bytes, size_t(index) + 1);
    ReportNativeMemory(target, bytes->capacity());
    if (!grown) return false;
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
  return Join(cx, nullptr, call.args, bytes) && ReturnByteArray(call, std::move(bytes));
}

bool ByteArrayConcat(NativeCall& call, const ByteVector& bytes) {
  ByteVector joined;
  return Join(call.cx, &bytes, call.args, joined) && ReturnByteArray(call, std::move(joined));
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
  JSObject* part = CreateByteArray(call.cx, last - first, bytes.data() + first);
  return part && call.ReturnObject(part);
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

JSObject* WrappedKind<ByteVector>::HolderOf(JSObject* object) { return GetIndexedTarget(object); }

JSObject* CreateByteArray(JSContext* cx, int length, const void* bytes) {
  ByteVector made;
  if (!Resize(cx, made, size_t(std::max(length, 0)))) return nullptr;
  if (bytes && !made.empty()) std::memcpy(made.data(), bytes, made.size());
  return CreateByteArray(cx, std::move(made));
}

JSObject* CreateByteArray(JSContext* cx, ByteVector&& bytes) {
  if (bytes.size() > kMaxLength) {
    ReportScriptError(cx, kTooLarge);
    return nullptr;
  }
  JS::RootedObject target(cx, CreateWrapped(cx, std::make_unique<ByteVector>(std::move(bytes))));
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
