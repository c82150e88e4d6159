/*
 * Computes MD5 digests over data that may arrive in pieces of any size. Update cuts the input into
 * 64-byte blocks for Transform, which folds each into the four state words, and keeps an
 * incomplete tail in the buffer. The byte total serves both as the fill level of that buffer,
 * modulo 64, and as the message length that Finish appends. Finish sends its padding through
 * Update as well, so it changes the object and can be called only once per message.
 */
#include "script/md5.h"

#include <algorithm>
#include <cstring>

#include "files/byte_reader.h"

namespace {

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr uint32_t kShifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

// The count must be 1 to 31, because shifting a 32-bit value by 32 is undefined; the shift table
// stays within 4 to 23.
uint32_t RotateLeft(uint32_t value, uint32_t count) {
  return (value << count) | (value >> (32 - count));
}

}  // namespace

Md5::Md5() : state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5::Transform(const uint8_t block[64]) {
  uint32_t words[16];
  ByteReader reader(block, 64);
  for (uint32_t& word : words) word = reader.U32();
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t mixed;
    int word;
    // Each group of 16 steps visits all 16 words once in its own order: step 17 takes word (5 * 17
    // + 1) % 16 = 6.
    switch (i / 16) {
      case 0: mixed = (b & c) | (~b & d); word = i; break;
      case 1: mixed = (d & b) | (~d & c); word = (5 * i + 1) % 16; break;
      case 2: mixed = b ^ c ^ d; word = (3 * i + 5) % 16; break;
      default: mixed = c ^ (b | ~d); word = (7 * i) % 16; break;
    }
    uint32_t next = d;
    d = c;
    c = b;
    // The sum still needs the old a, and c must already hold the old b, so this line stays between
    // those assignments. Unsigned overflow gives the required arithmetic modulo 2^32.
    b += RotateLeft(a + mixed + kSines[i] + words[word], kShifts[i]);
    a = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

void Md5::Update(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // Taken before the total grows, since it is the number of bytes left by earlier calls. With 60
  // waiting and 10 new ones, 4 complete the block and the other 6 start the next.
  size_t buffered = totalBytes % 64;
  totalBytes += size;
  if (buffered > 0) {
    size_t take = std::min(size, 64 - buffered);
    std::memcpy(buffer + buffered, bytes, take);
    bytes += take;
    size -= take;
    // The block is still incomplete; going on would hash stale bytes behind the new ones.
    if (buffered + take < 64) return;
    Transform(buffer);
  }
  for (; size >= 64; bytes += 64, size -= 64) Transform(bytes);
  std::memcpy(buffer, bytes, size);
}

Md5::Digest Md5::Finish() {
  // Padding: a one bit, zeros up to 56 bytes modulo 64, then the length in bits.
  uint64_t bitLength = totalBytes * 8;
  static const uint8_t kPadding[64] = {0x80};
  size_t buffered = totalBytes % 64;
  // The padding is 1 to 64 bytes long: 3 waiting bytes get 53, while 60 get 60 and spill into
  // another block. The bit length was saved earlier because this call raises the total.
  Update(kPadding, buffered < 56 ? 56 - buffered : 120 - buffered);
  ByteWriter length;
  length.U64(bitLength);
  // These eight bytes fill the last block exactly, so the state is final afterwards.
  Update(length.Data().data(), length.Size());
  ByteWriter words;
  for (uint32_t word : state) words.U32(word);
  Digest digest;
  std::memcpy(digest.data(), words.Data().data(), digest.size());
  return digest;
}

std::string Md5Hex(const Md5::Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::string Md5HexOf(const void* data, size_t size) {
  Md5 md5;
  md5.Update(data, size);
  return Md5Hex(md5.Finish());
}
