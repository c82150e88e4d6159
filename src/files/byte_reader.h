#pragma once
// Bounded little-endian reading and writing of binary formats. A ByteReader walks a span of
// bytes it does not own; every read checks what is left first, so a damaged or lying file
// can make a read fail but never run past the end. After the first failed read the reader
// stays failed and every later read gives zeros, so a format reader may read a whole header
// and check Ok() once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

class ByteReader {
public:
  ByteReader() = default;
  ByteReader(const void* data, size_t size)
      : data(static_cast<const uint8_t*>(data)), size(size) {}
  explicit ByteReader(const std::string& bytes) : ByteReader(bytes.data(), bytes.size()) {}

  bool Ok() const { return ok; }
  size_t Position() const { return position; }
  size_t Remaining() const { return size - position; }
  // Whether `count` items of `itemSize` bytes each are still there; an overflowing product
  // is never there.
  bool Holds(uint64_t count, uint64_t itemSize = 1) const {
    if (!ok) return false;
    if (itemSize != 0 && count > UINT64_MAX / itemSize) return false;
    return count * itemSize <= Remaining();
  }

  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  uint64_t U64() { return Unsigned(8); }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double F64() {
    uint64_t bits = U64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // Copies `count` bytes out; false (and nothing copied) when fewer are left.
  bool Bytes(void* out, size_t count) {
    if (!Take(count)) return false;
    if (count != 0) std::memcpy(out, data + position - count, count);
    return true;
  }
  // `count` bytes as text (8-bit characters), or an empty string when fewer are left.
  std::string Text(size_t count) {
    if (!Take(count)) return std::string();
    return std::string(reinterpret_cast<const char*>(data + position - count), count);
  }
  // A pointer to the next `count` bytes, which the reader steps over; null when fewer are
  // left.
  const uint8_t* View(size_t count) {
    return Take(count) ? data + position - count : nullptr;
  }
  bool Skip(size_t count) { return Take(count); }
  // Moves to an absolute position inside the span.
  bool Seek(size_t to) {
    if (!ok || to > size) return Fail();
    position = to;
    return true;
  }
  // Marks the reader failed, as a check of a read value that does not hold would.
  bool Fail() {
    ok = false;
    return false;
  }

private:
  bool Take(size_t count) {
    if (!ok || count > Remaining()) return Fail();
    position += count;
    return true;
  }
  uint64_t Unsigned(size_t count) {
    if (!Take(count)) return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= uint64_t(data[position - count + i]) << (8 * i);
    return value;
  }

  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  bool ok = true;
};

// The writer's mirror of ByteReader: appends little-endian fields to a byte string.
class ByteWriter {
public:
  void U8(uint8_t value) { Unsigned(value, 1); }
  void U16(uint16_t value) { Unsigned(value, 2); }
  void U32(uint32_t value) { Unsigned(value, 4); }
  void U64(uint64_t value) { Unsigned(value, 8); }
  void I8(int8_t value) { U8(static_cast<uint8_t>(value)); }
  void I16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
  }
  void F64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U64(bits);
  }
  void Bytes(const void* bytes, size_t count) {
    bytes_.append(static_cast<const char*>(bytes), count);
  }
  void Text(const std::string& text) { bytes_ += text; }
  // `count` zero bytes (reserved fields).
  void Zeros(size_t count) { bytes_.append(count, '\0'); }

  size_t Size() const { return bytes_.size(); }
  const std::string& Data() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

private:
  void Unsigned(uint64_t value, size_t count) {
    for (size_t i = 0; i < count; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xff);
  }

  std::string bytes_;
};
