#pragma once
// MD5 message digest (RFC 1321), fed incrementally.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Md5 {
public:
  using Digest = std::array<uint8_t, 16>;

  Md5();
  void Update(const void* data, size_t size);
  // The digest of everything fed so far; the object must not be fed afterwards.
  Digest Finish();

private:
  void Transform(const uint8_t block[64]);

  uint32_t state[4];
  uint64_t totalBytes = 0;
  uint8_t buffer[64];
};

// The digest as 32 lowercase hexadecimal digits, two per byte in digest order.
std::string Md5Hex(const Md5::Digest& digest);
// The hexadecimal digest of one block of bytes.
std::string Md5HexOf(const void* data, size_t size);
