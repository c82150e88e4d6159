// GIF files are decoded here, not by SDL2_image: its decoder follows the codes of damaged data
// around cycles, overrunning its stack of codes, and after a damaged frame it goes on to
// later frames of any size. This one gives what SDL2_image gives for an intact file, the
// first frame at its own size: colours from the frame's table or the global one, and alpha 0
// for the transparent index of the graphic control extension before the frame. Codes are
// checked as they come, so a table entry always refers to an older one and a string is never
// longer than the table; a frame whose codes end before its last pixel fails.
#include <cstring>
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "graphics/image_decoders.h"

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeWidth = 12;
// A code stands for at most 4096 pixels and takes at least 12 bits once the table is that
// large, so a byte of image data gives at most 4096 * 8 / 12 pixels.
constexpr long long kMostPixelsPerByte = kMaxCodes * 8 / kMaxCodeWidth + 1;

struct GifColorTable {
  RGBA colors[256];
  int count = 0;
};

// The table announced by `flags` (of the screen or of a frame), if any.
void ReadGifColorTable(ByteReader& in, int flags, GifColorTable& table) {
  if ((flags & 0x80) == 0) return;
  table.count = 2 << (flags & 7);
  for (int i = 0; i < table.count; ++i) {
    const uint8_t red = in.U8(), green = in.U8(), blue = in.U8();
    table.colors[i] = MakeRGBA(red, green, blue);
  }
}

// Sub-blocks up to and including the empty one that ends them.
bool SkipGifSubBlocks(ByteReader& in) {
  for (int length = in.U8(); in.Ok() && length != 0; length = in.U8()) in.Skip(length);
  return in.Ok();
}

// An extension after its introducer; a graphic control extension sets `transparent`.
bool ReadGifExtension(ByteReader& in, int& transparent) {
  if (in.U8() != 0xf9) return SkipGifSubBlocks(in);
  const int length = in.U8();
  if (length == 0) return in.Ok();
  if (length < 4) return in.Fail();
  const int flags = in.U8();
  in.Skip(2);
  const int index = in.U8();
  in.Skip(length - 4);
  if (!in.Ok()) return false;
  transparent = (flags & 1) ? index : -1;
  return SkipGifSubBlocks(in);
}

// The image data of a frame as LZW codes, least significant bit first, across sub-blocks.
class GifCodeReader {
public:
  explicit GifCodeReader(ByteReader& in) : in(in) {}
  // False at the end of the data.
  bool Next(int width, int& code) {
    while (bitCount < width) {
      if (blockLeft == 0 && ((blockLeft = in.U8()) == 0 || !in.Ok())) return false;
      const uint8_t byte = in.U8();
      if (!in.Ok()) return false;
      --blockLeft;
      bits |= uint32_t(byte) << bitCount;
      bitCount += 8;
    }
    code = int(bits & ((1u << width) - 1));
    bits >>= width;
    bitCount -= width;
    return true;
  }

private:
  ByteReader& in;
  uint32_t bits = 0;
  int bitCount = 0;
  int blockLeft = 0;
};

// Where each decoded index of a frame goes: interlaced frames store rows 0, 8, 16 ..., then
// 4, 12 ..., then 2, 6 ..., then the odd rows.
class GifPixelWriter {
public:
  GifPixelWriter(DecodedImage& image, const GifColorTable& table, int transparent, bool interlaced)
      : image(image), table(table), transparent(transparent) {
    const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    const int passes = interlaced ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const int start = interlaced ? starts[pass] : 0, step = interlaced ? steps[pass] : 1;
      for (int y = start; y < image.height; y += step) rows.push_back(y);
    }
  }
  bool IsFull() const { return written == image.pixels.size(); }
  void Put(uint8_t index) {
    RGBA color = index < table.count ? table.colors[index] : MakeRGBA(0, 0, 0);
    if (index == transparent) color.alpha = 0;
    const size_t width = size_t(image.width);
    image.pixels[size_t(rows[written / width]) * width + written % width] = color;
    ++written;
  }

private:
  DecodedImage& image;
  const GifColorTable& table;
  int transparent;
  std::vector<int> rows;
  size_t written = 0;
};

// Decodes codes until the end code, the end of the data, a code that is not defined yet, or
// the last pixel; true when every pixel was written.
bool DecodeGifPixels(GifCodeReader& codes, int minimumCodeSize, GifPixelWriter& out) {
  const int clear = 1 << minimumCodeSize, end = clear + 1;
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes], first[kMaxCodes], string[kMaxCodes];
  for (int i = 0; i < clear; ++i) suffix[i] = first[i] = uint8_t(i);
  int width = minimumCodeSize + 1, next = clear + 2, previous = -1, code;
  while (!out.IsFull() && codes.Next(width, code)) {
    if (code == clear) {
      width = minimumCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end || code > next || (previous < 0 && code > clear)) break;
    if (previous >= 0 && next < kMaxCodes) {
      // The new entry is the previous string and the first byte of this one (which, for the
      // code being defined right now, is the previous string's own first byte).
      prefix[next] = uint16_t(previous);
      suffix[next] = code < next ? first[code] : first[previous];
      first[next] = first[previous];
      if (++next == (1 << width) && width < kMaxCodeWidth) ++width;
    }
    if (code >= next) break;  // a full table defines nothing more
    int length = 0;
    for (int c = code; c >= clear; c = prefix[c]) string[length++] = suffix[c];
    string[length++] = first[code];
    while (length > 0 && !out.IsFull()) out.Put(string[--length]);
    previous = code;
  }
  return out.IsFull();
}

// A frame after its separator.
bool ReadGifFrame(ByteReader& in, const GifColorTable& global, int transparent, DecodedImage& image,
                  long long maxPixels) {
  in.Skip(4);  // the frame's place on the screen
  const int width = in.U16(), height = in.U16(), flags = in.U8();
  GifColorTable local;
  ReadGifColorTable(in, flags, local);
  const int minimumCodeSize = in.U8();
  if (!in.Ok() || minimumCodeSize < 1 || minimumCodeSize > 11 ||
      (long long)width * height > (long long)in.Remaining() * kMostPixelsPerByte ||
      !AllocateImage(image, width, height, maxPixels)) {
    return false;
  }
  GifPixelWriter out(image, (flags & 0x80) ? local : global, transparent, (flags & 0x40) != 0);
  GifCodeReader codes(in);
  return DecodeGifPixels(codes, minimumCodeSize, out);
}

}  // namespace

// The first frame; bytes between blocks that start nothing are passed over.
bool DecodeGif(IFile& file, DecodedImage& image, long long maxPixels) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return false;
  ByteReader in(bytes);
  const std::string signature = in.Text(6);
  if (signature != "GIF87a" && signature != "GIF89a") return false;
  in.Skip(4);  // the screen's size
  const int flags = in.U8();
  in.Skip(2);
  GifColorTable global;
  ReadGifColorTable(in, flags, global);
  int transparent = -1;
  while (in.Ok()) {
    const int block = in.U8();
    if (!in.Ok() || block == 0x3b) return false;  // no frame before the end or the trailer
    if (block == 0x2c) return ReadGifFrame(in, global, transparent, image, maxPixels);
    if (block == 0x21 && !ReadGifExtension(in, transparent)) return false;
  }
  return false;
}
