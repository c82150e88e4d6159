#pragma once
// Image files made at test time: small writers for the PNG, GIF and TGA layouts the tests
// need (palettes, grey, with and without alpha), and an in-memory file that can be read,
// written and seeked like a package entry.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file.h"
#include "graphics/pixels/rgba.h"

namespace testing_images {

inline void PutBig32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((value >> shift) & 0xff);
}

inline void PutLittle16(std::string& out, unsigned value) {
  out += char(value & 0xff);
  out += char((value >> 8) & 0xff);
}

inline std::string PngChunk(const char* type, const std::string& data) {
  std::string chunk;
  PutBig32(chunk, uint32_t(data.size()));
  const std::string body = std::string(type, 4) + data;
  chunk += body;
  PutBig32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  return chunk;
}

struct PngLayout {
  uint32_t width, height;
  int bitDepth;
  int colorType;                  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  std::vector<std::string> rows;  // the bytes of each row, without the filter byte
  std::string palette = "";       // PLTE: RGB triples
  std::string transparency = "";  // tRNS
};

// `declaredHeight` lets a test write a header that lies about the size.
inline std::string MakePng(const PngLayout& layout, uint32_t declaredHeight = 0) {
  std::string header;
  PutBig32(header, layout.width);
  PutBig32(header, declaredHeight ? declaredHeight : layout.height);
  header += char(layout.bitDepth);
  header += char(layout.colorType);
  header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
  std::string raw;
  for (const std::string& row : layout.rows) raw += '\0' + row;
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
           reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  packed.resize(packedSize);
  std::string png = "\x89PNG\r\n\x1a\n";
  png += PngChunk("IHDR", header);
  if (!layout.palette.empty()) png += PngChunk("PLTE", layout.palette);
  if (!layout.transparency.empty()) png += PngChunk("tRNS", layout.transparency);
  png += PngChunk("IDAT", packed);
  png += PngChunk("IEND", "");
  return png;
}

// One LZW code of a GIF frame with its width in bits.
struct GifCode {
  int code, bits;
};

// A GIF of one frame with a 4-colour table (minimum code size 2) and the given codes; the
// frame flags may ask for interlaced rows (0x40).
inline std::string MakeGifFromCodes(int width, int height, const RGBA palette[4],
                                    const std::vector<GifCode>& codes, int transparentIndex = -1,
                                    int frameFlags = 0) {
  std::string gif = "GIF89a";
  PutLittle16(gif, width);
  PutLittle16(gif, height);
  gif += char(0x81);  // a global colour table of 4 entries
  gif += std::string(2, '\0');
  for (int i = 0; i < 4; ++i)
    gif += {char(palette[i].red), char(palette[i].green), char(palette[i].blue)};
  if (transparentIndex >= 0) {
    gif += {'\x21', '\xf9', '\x04', '\x01', '\0', '\0', char(transparentIndex), '\0'};
  }
  gif += '\x2c';
  PutLittle16(gif, 0);
  PutLittle16(gif, 0);
  PutLittle16(gif, width);
  PutLittle16(gif, height);
  gif += char(frameFlags);
  gif += '\x02';  // minimum code size
  std::string stream;
  uint32_t buffer = 0;
  int filled = 0;
  for (const GifCode& code : codes) {
    buffer |= uint32_t(code.code) << filled;
    filled += code.bits;
    while (filled >= 8) {
      stream += char(buffer & 0xff);
      buffer >>= 8;
      filled -= 8;
    }
  }
  if (filled > 0) stream += char(buffer & 0xff);
  for (size_t at = 0; at < stream.size(); at += 255) {
    const std::string block = stream.substr(at, 255);
    gif += char(block.size());
    gif += block;
  }
  gif += '\0';
  gif += '\x3b';
  return gif;
}

// A GIF whose LZW stream sends a clear code before every second pixel, so that its codes
// stay 3 bits wide.
inline std::string MakeGif(int width, int height, const RGBA palette[4],
                           const std::vector<int>& indices, int transparentIndex = -1,
                           int frameFlags = 0) {
  constexpr int kClear = 4, kEnd = 5, kBits = 3;
  std::vector<GifCode> codes;
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) codes.push_back({kClear, kBits});
    codes.push_back({indices[i], kBits});
  }
  codes.push_back({kEnd, kBits});
  return MakeGifFromCodes(width, height, palette, codes, transparentIndex, frameFlags);
}

// An uncompressed true-colour TGA, 24 bits (rows from the bottom) or 32 bits (rows from
// the top, 8 alpha bits).
inline std::string MakeTga(int width, int height, const std::vector<RGBA>& pixels, bool alpha) {
  std::string tga(2, '\0');
  tga += '\x02';
  tga += std::string(9, '\0');
  PutLittle16(tga, width);
  PutLittle16(tga, height);
  tga += char(alpha ? 32 : 24);
  tga += char(alpha ? 0x28 : 0x00);
  for (int row = 0; row < height; ++row) {
    const int y = alpha ? row : height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const RGBA p = pixels[size_t(y) * width + x];
      tga += {char(p.blue), char(p.green), char(p.red)};
      if (alpha) tga += char(p.alpha);
    }
  }
  return tga;
}

// Bytes in memory, read and written like a file. Seeks stop at the end, as in packages.
class BufferFile final : public IFile {
public:
  explicit BufferFile(std::string bytes = "") : bytes(std::move(bytes)) {}
  int Read(void* buffer, int count) override {
    const int got = std::max(0, std::min(count, Size() - position));
    bytes.copy(static_cast<char*>(buffer), got, position);
    position += got;
    return got;
  }
  int Write(const void* buffer, int count) override {
    bytes.replace(position, std::min<size_t>(count, bytes.size() - position),
                  static_cast<const char*>(buffer), count);
    position += count;
    return count;
  }
  int Size() override { return int(bytes.size()); }
  int Tell() override { return position; }
  void Seek(int target) override { position = std::clamp(target, 0, Size()); }
  const std::string& Bytes() const { return bytes; }

private:
  std::string bytes;
  int position = 0;
};

}  // namespace testing_images
