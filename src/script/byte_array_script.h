#pragma once
// ByteArray: a growable array of bytes with index access, made by the ByteArray constructor,
// RawFile.read and the sockets. Natives take one as a `const ByteVector&` (or `ByteVector&`)
// parameter.
#include <jsapi.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/wrapped_kind.h"

using ByteVector = std::vector<uint8_t>;

// A ByteArray is an indexed object (script/indexed_object.h) over a hidden target of this
// class, which holds the bytes.
template <>
struct WrappedKind<ByteVector> {
  static constexpr const char* kName = "ByteArray";
  static constexpr JSClass kClass = WrappedClassOf<ByteVector>("ByteArray");
  static ByteVector* Unwrap(JSContext* cx, const JS::Value& value);
  // The bytes count against the run's memory limit (script/native_memory.h); the hidden
  // target holds them.
  static size_t BytesHeld(const ByteVector& bytes) { return bytes.capacity(); }
  static JSObject* HolderOf(JSObject* object);
  // "Invalid byte array object" for non-objects and objects of another kind, "Invalid
  // bytearray object" for arrays.
  static void ReportInvalid(JSContext* cx, JS::HandleValue value);
};

// The routines that make ByteArray objects: `length` bytes (a negative length counts as 0)
// copied from `bytes`, or zeros when `bytes` is null; or the bytes of a vector, taken over.
// The memory is asked of the run's budget before it is allocated. Null when the object cannot
// be made (after the report: "out of memory", or the message for more bytes than a byte array
// holds).
JSObject* CreateByteArray(JSContext* cx, int length, const void* bytes = nullptr);
JSObject* CreateByteArray(JSContext* cx, ByteVector&& bytes);
