// BMP and TGA files through SDL2 and SDL2_image, read through the file adapter. Their pixel
// data is stored as it is (or run-length coded, with a known best ratio), so the header
// tells exactly how many bytes the file must hold; a file that holds fewer is refused before
// a decoder allocates anything. The decoded surface is converted straight into the image's
// pixels.
#include <SDL.h>
#include <SDL_image.h>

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

// Copies the pixels of a decoded surface of any format into `image` as RGBA. A colour key
// (SDL2_image gives one to some palette files) becomes the alpha of its palette entry, as a
// conversion of the surface would make it.
bool CopySurface(SDL_Surface& decoded, DecodedImage& image, long long maxPixels) {
  if (!AllocateImage(image, decoded.w, decoded.h, maxPixels)) return false;
  Uint32 key;
  if (SDL_GetColorKey(&decoded, &key) == 0) {
    SDL_Palette* palette = decoded.format->palette;
    if (!palette || key >= Uint32(palette->ncolors)) return false;
    palette->colors[key].a = SDL_ALPHA_TRANSPARENT;
    SDL_SetColorKey(&decoded, SDL_FALSE, 0);
  }
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), decoded.w, decoded.h,
                                                       32, decoded.w * int(sizeof(RGBA)),
                                                       SDL_PIXELFORMAT_RGBA32));
  return target && SDL_SetSurfaceBlendMode(&decoded, SDL_BLENDMODE_NONE) == 0 &&
         SDL_BlitSurface(&decoded, nullptr, target.get(), nullptr) == 0;
}

bool DecodeThroughSdl(IFile& file, SDL_Surface* (*load)(SDL_RWops*), DecodedImage& image,
                      long long maxPixels) {
  FileAdapter adapter = MakeFileAdapter(file);
  if (!adapter) return false;
  SurfacePtr decoded(load(adapter.get()));
  return decoded && CopySurface(*decoded, image, maxPixels);
}

SDL_Surface* LoadBmp(SDL_RWops* source) { return SDL_LoadBMP_RW(source, 0); }

// Run-length codes give at most 255 pixels for 2 bytes (BMP) or 128 pixels for a header
// byte and one pixel value (TGA).
constexpr long long kBmpRunPixels = 255, kBmpRunBytes = 2;
constexpr long long kTgaRunPixels = 128;

enum BmpCompression { BMP_RGB = 0, BMP_RLE8 = 1, BMP_RLE4 = 2, BMP_BITFIELDS = 3,
                      BMP_ALPHA_BITFIELDS = 6 };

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
    case BMP_RLE4: return width * height <= dataBytes / kBmpRunBytes * kBmpRunPixels;
    default: return false;
  }
}

// TGA files have no signature: the header must describe a layout the decoder reads.
bool TgaSizeIsPlausible(IFile& file, long long maxPixels) {
  const std::string start = FileStart(file, 18);
  ByteReader in(start);
  const int idLength = in.U8(), mapType = in.U8(), imageType = in.U8();
  in.Skip(2);
  const long long mapLength = in.U16();
  const int mapEntryBits = in.U8();
  in.Skip(4);
  const long long width = in.U16(), height = in.U16();
  const int pixelBits = in.U8();
  if (!in.Ok()) return false;
  const int baseType = imageType & ~8;
  const bool knownType = (imageType & ~(8 | 3)) == 0 && baseType >= 1 && baseType <= 3;
  const bool knownDepth =
      pixelBits == 8 || pixelBits == 15 || pixelBits == 16 || pixelBits == 24 || pixelBits == 32;
  const bool mapped = baseType == 1;
  const bool knownMap = mapped ? mapType == 1 && (mapEntryBits == 15 || mapEntryBits == 16 ||
                                                  mapEntryBits == 24 || mapEntryBits == 32)
                               : mapType == 0 || mapType == 1;
  if (!knownType || !knownDepth || !knownMap || width == 0 || height == 0 ||
      !IsAllowedSize(width, height, maxPixels)) {
    return false;
  }
  const long long mapBytes = mapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0;
  const long long dataBytes = file.Size() - 18 - idLength - mapBytes;
  const long long pixelBytes = (pixelBits + 7) / 8;
  const bool runLength = (imageType & 8) != 0;
  const long long fewestBytes = runLength
                                    ? (width * height + kTgaRunPixels - 1) / kTgaRunPixels * (1 + pixelBytes)
                                    : width * height * pixelBytes;
  return fewestBytes <= dataBytes;
}

}  // namespace

bool DecodeBmp(IFile& file, DecodedImage& image, long long maxPixels) {
  return BmpSizeIsPlausible(file, maxPixels) && DecodeThroughSdl(file, LoadBmp, image, maxPixels);
}

bool DecodeTga(IFile& file, DecodedImage& image, long long maxPixels) {
  return TgaSizeIsPlausible(file, maxPixels) &&
         DecodeThroughSdl(file, IMG_LoadTGA_RW, image, maxPixels);
}
