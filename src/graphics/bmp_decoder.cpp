// BMP files through SDL2, read through the file adapter. Their pixel data is stored as it is
// (or run-length coded, with a known best ratio), so the header tells how many bytes the
// file must hold; a file that holds fewer is refused before SDL allocates anything. The
// decoded surface is converted straight into the image's pixels.
#include <SDL.h>

#include <cstdlib>

#include "files/byte_reader.h"
#include "graphics/image_decoders.h"

namespace {

// The first `count` bytes of the file (fewer when the file is shorter), for a header reader.
std::string FileStart(IFile& file, size_t count) {
  std::string bytes(count, '\0');
  file.Seek(0);
  bytes.resize(size_t(std::max(file.Read(bytes.data(), int(count)), 0)));
  file.Seek(0);
  return bytes;
}

// Copies the pixels of a decoded surface of any format into `image` as RGBA.
bool CopySurface(SDL_Surface& decoded, DecodedImage& image, long long maxPixels) {
  if (!AllocateImage(image, decoded.w, decoded.h, maxPixels)) return false;
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), decoded.w, decoded.h,
                                                       32, decoded.w * int(sizeof(RGBA)),
                                                       SDL_PIXELFORMAT_RGBA32));
  return target && SDL_SetSurfaceBlendMode(&decoded, SDL_BLENDMODE_NONE) == 0 &&
         SDL_BlitSurface(&decoded, nullptr, target.get(), nullptr) == 0;
}

// A run-length code gives at most 255 pixels for 2 bytes.
constexpr long long kBmpRunPixels = 255, kBmpRunBytes = 2;

enum BmpCompression {
  BMP_RGB = 0,
  BMP_RLE8 = 1,
  BMP_RLE4 = 2,
  BMP_BITFIELDS = 3,
  BMP_ALPHA_BITFIELDS = 6
};

// The header of a BMP file: the file header, then the core (12 bytes) or info header.
bool BmpSizeIsPlausible(IFile& file, long long maxPixels) {
  const std::string start = FileStart(file, 34);
  ByteReader in(start);
  in.Skip(10);
  const long long dataOffset = in.U32();
  const uint32_t infoSize = in.U32();
  long long width, height;
  int bitsPerPixel;
  uint32_t compression = BMP_RGB;
  if (infoSize == 12) {
    width = in.U16();
    height = in.U16();
    in.Skip(2);
    bitsPerPixel = in.U16();
  } else {
    width = in.I32();
    height = std::llabs(in.I32());  // a negative height means rows from the top
    in.Skip(2);
    bitsPerPixel = in.U16();
    compression = in.U32();
  }
  if (!in.Ok() || width <= 0 || height <= 0 || !IsAllowedSize(width, height, maxPixels)) {
    return false;
  }
  const long long dataBytes = file.Size() - dataOffset;
  switch (compression) {
    case BMP_RGB:
    case BMP_BITFIELDS:
    case BMP_ALPHA_BITFIELDS: {
      const long long rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
      return bitsPerPixel > 0 && bitsPerPixel <= 32 && rowBytes * height <= dataBytes;
    }
    case BMP_RLE8:
    case BMP_RLE4:
      return width * height <= dataBytes / kBmpRunBytes * kBmpRunPixels;
    default:
      return false;
  }
}

}  // namespace

bool DecodeBmp(IFile& file, DecodedImage& image, long long maxPixels) {
  if (!BmpSizeIsPlausible(file, maxPixels)) return false;
  FileAdapter adapter = MakeFileAdapter(file);
  SurfacePtr decoded(adapter ? SDL_LoadBMP_RW(adapter.get(), 0) : nullptr);
  return decoded && CopySurface(*decoded, image, maxPixels);
}
