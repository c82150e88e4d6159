#pragma once
// ByteArray: a growable array of bytes with index access, made by the ByteArray constructor,
// RawFile.read and the sockets.
#include <jsapi.h>

#include <cstdint>
#include <vector>

class NativeCall;

using ByteVector = std::vector<uint8_t>;

// The one routine that makes ByteArray objects: `length` bytes (a negative length counts as
// 0) copied from `bytes`, or zeros when `bytes` is null. Null when the object cannot be made.
JSObject* CreateByteArray(JSContext* cx, int length, const void* bytes = nullptr);

// The bytes of a ByteArray value. Reports "Invalid byte array object" for non-objects and
// objects of another kind, "Invalid bytearray object" for arrays, and gives null.
ByteVector* ArgByteArray(JSContext* cx, JS::HandleValue value);

// Argument `index` of `call` as a ByteArray; false after the argument message.
bool ByteArrayArg(NativeCall& call, unsigned index, ByteVector*& bytes);
