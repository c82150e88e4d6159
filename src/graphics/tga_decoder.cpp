// TGA files are decoded here, straight into the image's pixels: SDL2_image's decoder fills a
// run-length image whose data ends early with zeros. Types 1, 2 and 3 (colour-mapped, true
// colour, grey) and their run-length forms 9, 10 and 11; 8-bit indices into a map of 15-,
// 16-, 24- or 32-bit entries; 15-, 16-, 24- and 32-bit pixels (the extra bit of 16-bit
// pixels is not alpha, only 32-bit pixels and map entries carry alpha); 8-bit grey. Rows
// run from the bottom unless the descriptor says otherwise, as may columns.
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "graphics/image_decoders.h"

namespace {

// A run-length packet is a header byte and at most one pixel value for up to 128 pixels.
constexpr uint64_t kMostRunPixels = 128;

struct TgaHeader {
  int idLength, mapType, imageType, mapFirst, mapLength, mapEntryBits;
  int width, height, pixelBits, descriptor;

  int BaseType() const { return imageType & ~8; }
  bool RunLength() const { return (imageType & 8) != 0; }
  bool Mapped() const { return BaseType() == 1; }
  int PixelBytes() const { return (pixelBits + 7) / 8; }
};

TgaHeader ReadTgaHeader(ByteReader& in) {
  TgaHeader header;
  header.idLength = in.U8();
  header.mapType = in.U8();
  header.imageType = in.U8();
  header.mapFirst = in.U16();
  header.mapLength = in.U16();
  header.mapEntryBits = in.U8();
  in.Skip(4);  // the image's place on the screen
  header.width = in.U16();
  header.height = in.U16();
  header.pixelBits = in.U8();
  header.descriptor = in.U8();
  return header;
}

bool IsTrueColorDepth(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// TGA files have no signature: the header must describe a layout this decoder reads.
bool IsKnownLayout(const TgaHeader& header) {
  const bool knownType = (header.imageType & ~(8 | 3)) == 0 && header.BaseType() >= 1;
  const bool knownMap = header.Mapped()
                            ? header.mapType == 1 && IsTrueColorDepth(header.mapEntryBits)
                            : header.mapType == 0 || header.mapType == 1;
  switch (header.BaseType()) {
    case 1:
    case 3:
      return knownType && knownMap && header.pixelBits == 8;
    default:
      return knownType && knownMap && IsTrueColorDepth(header.pixelBits);
  }
}

// The bytes the pixel data needs at least: all of them stored, or every pixel in the longest
// runs.
uint64_t FewestDataBytes(const TgaHeader& header) {
  const uint64_t pixels = uint64_t(header.width) * uint64_t(header.height);
  const uint64_t pixelBytes = uint64_t(header.PixelBytes());
  if (!header.RunLength()) return pixels * pixelBytes;
  return (pixels + kMostRunPixels - 1) / kMostRunPixels * (1 + pixelBytes);
}

// One stored colour of `bits` bits: blue, green, red and, with 32 bits, alpha; 15 and 16
// bits hold five bits of each colour.
RGBA ReadTgaColor(ByteReader& in, int bits) {
  if (bits <= 16) {
    const unsigned value = in.U16();
    const auto channel = [value](int shift) { return uint8_t(((value >> shift) & 31) * 255 / 31); };
    return MakeRGBA(channel(10), channel(5), channel(0));
  }
  const uint8_t blue = in.U8(), green = in.U8(), red = in.U8();
  return MakeRGBA(red, green, blue, bits == 32 ? in.U8() : 255);
}

class TgaPixelReader {
public:
  TgaPixelReader(ByteReader& in, const TgaHeader& header, const std::vector<RGBA>& map)
      : in(in), header(header), map(map) {}

  // The next pixel's colour; false when the data is damaged or ends.
  bool Next(RGBA& color) {
    if (!header.RunLength()) return ReadValue(color);
    if (left == 0) {
      const int packet = in.U8();
      left = (packet & 0x7f) + 1;
      repeating = (packet & 0x80) != 0;
      if (repeating && !ReadValue(value)) return false;
    }
    --left;
    if (!repeating) return ReadValue(color);
    color = value;
    return true;
  }

private:
  bool ReadValue(RGBA& color) {
    if (header.BaseType() == 2) {
      color = ReadTgaColor(in, header.pixelBits);
      return in.Ok();
    }
    const int index = in.U8();
    if (header.BaseType() == 3) {
      color = MakeRGBA(uint8_t(index), uint8_t(index), uint8_t(index));
      return in.Ok();
    }
    const int entry = index - header.mapFirst;
    if (!in.Ok() || entry < 0 || entry >= int(map.size())) return false;
    color = map[size_t(entry)];
    return true;
  }

  ByteReader& in;
  const TgaHeader& header;
  const std::vector<RGBA>& map;
  int left = 0;
  bool repeating = false;
  RGBA value{};
};

}  // namespace

bool DecodeTga(IFile& file, DecodedImage& image, long long maxPixels) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return false;
  ByteReader in(bytes);
  const TgaHeader header = ReadTgaHeader(in);
  in.Skip(size_t(header.idLength));
  if (!in.Ok() || !IsKnownLayout(header)) return false;
  std::vector<RGBA> map;
  if (header.Mapped()) {
    for (int i = 0; i < header.mapLength && in.Ok(); ++i) {
      map.push_back(ReadTgaColor(in, header.mapEntryBits));
    }
  } else if (header.mapType == 1) {
    in.Skip(size_t(header.mapLength) * size_t((header.mapEntryBits + 7) / 8));
  }
  if (!in.Ok() || !in.Holds(FewestDataBytes(header)) ||
      !AllocateImage(image, header.width, header.height, maxPixels)) {
    return false;
  }
  const bool topDown = (header.descriptor & 0x20) != 0;
  const bool rightToLeft = (header.descriptor & 0x10) != 0;
  TgaPixelReader reader(in, header, map);
  for (int row = 0; row < header.height; ++row) {
    const int y = topDown ? row : header.height - 1 - row;
    RGBA* line = image.pixels.data() + size_t(y) * header.width;
    for (int column = 0; column < header.width; ++column) {
      if (!reader.Next(line[rightToLeft ? header.width - 1 - column : column])) return false;
    }
  }
  return true;
}
