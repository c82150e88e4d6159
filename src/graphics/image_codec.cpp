// Image files through SDL2_image. The header of every file is read here first, so that the
// format is known before a decoder sees the data and an image too large for the engine is
// refused before any pixel memory is taken for it; while a decoder runs, SDL's allocations
// are held to what such an image can need.
#include "graphics/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// ---- The SDL_RWops adapter -------------------------------------------------------------

IFile& AdaptedFile(SDL_RWops* adapter) {
  return *static_cast<IFile*>(adapter->hidden.unknown.data1);
}

Sint64 SDLCALL AdapterSize(SDL_RWops* adapter) { return AdaptedFile(adapter).Size(); }

Sint64 SDLCALL AdapterSeek(SDL_RWops* adapter, Sint64 offset, int whence) {
  IFile& file = AdaptedFile(adapter);
  Sint64 base;
  switch (whence) {
    case RW_SEEK_SET: base = 0; break;
    case RW_SEEK_CUR: base = file.Tell(); break;
    case RW_SEEK_END: base = file.Size(); break;
    default: return SDL_SetError("Unknown seek origin");
  }
  if (offset > INT_MAX - base || offset < -base) return SDL_SetError("Seek out of range");
  const Sint64 target = base + offset;
  file.Seek(int(target));
  const Sint64 reached = file.Tell();
  return reached == target ? reached : SDL_SetError("Seek beyond the end of the file");
}

// Moves up to `total` bytes in pieces that fit IFile's int counts; gives the bytes moved.
template <typename Buffer, typename Transfer>
size_t TransferBytes(Buffer* buffer, size_t total, Transfer transfer) {
  size_t done = 0;
  while (done < total) {
    const int piece = int(std::min<size_t>(total - done, INT_MAX));
    const int moved = transfer(buffer + done, piece);
    if (moved <= 0) break;
    done += size_t(moved);
  }
  return done;
}

// The bytes of `count` items of `size` bytes, as many as a size_t holds.
size_t ItemBytes(size_t size, size_t count) {
  return size == 0 ? 0 : size * std::min(count, SIZE_MAX / size);
}

// Gives whole items. What the file does not have reads as zeros: the PNG decoder ignores
// short reads, and on stale bytes it could read one damaged chunk again and again.
size_t SDLCALL AdapterRead(SDL_RWops* adapter, void* buffer, size_t size, size_t count) {
  IFile& file = AdaptedFile(adapter);
  char* bytes = static_cast<char*>(buffer);
  const size_t total = ItemBytes(size, count);
  const size_t done =
      TransferBytes(bytes, total, [&](char* at, int piece) { return file.Read(at, piece); });
  std::memset(bytes + done, 0, total - done);
  return size == 0 ? 0 : done / size;
}

size_t SDLCALL AdapterWrite(SDL_RWops* adapter, const void* buffer, size_t size,
                            size_t count) {
  IFile& file = AdaptedFile(adapter);
  const size_t done =
      TransferBytes(static_cast<const char*>(buffer), ItemBytes(size, count),
                    [&](const char* at, int piece) { return file.Write(at, piece); });
  return size == 0 ? 0 : done / size;
}

int SDLCALL AdapterClose(SDL_RWops* adapter) {
  SDL_FreeRW(adapter);
  return 0;
}

// ---- The memory limit of the decoders -----------------------------------------------------

// The decoders size their memory from the data they read, beyond the header checked here: a
// GIF decoder, for one, goes on to later frames of any size when the first one is damaged.
// So SDL's allocator is wrapped once, and during a decode every allocation above the limit
// fails as if the memory were not there. Outside decodes the wrapper only passes calls on.
struct Allocator {
  SDL_malloc_func malloc;
  SDL_calloc_func calloc;
  SDL_realloc_func realloc;
  SDL_free_func free;
};
Allocator sdlAllocator;
std::atomic<size_t> allocationLimit{SIZE_MAX};

void* SDLCALL LimitedMalloc(size_t size) {
  return size > allocationLimit ? nullptr : sdlAllocator.malloc(size);
}
void* SDLCALL LimitedCalloc(size_t count, size_t size) {
  return size != 0 && count > allocationLimit / size ? nullptr : sdlAllocator.calloc(count, size);
}
void* SDLCALL LimitedRealloc(void* memory, size_t size) {
  return size > allocationLimit ? nullptr : sdlAllocator.realloc(memory, size);
}
void SDLCALL PassedOnFree(void* memory) { sdlAllocator.free(memory); }

// The allocations SDL makes for an image of at most `maxPixels` pixels: a 32-bit surface and
// its alignment.
class DecodeMemoryLimit {
public:
  explicit DecodeMemoryLimit(long long maxPixels) {
    static const bool installed = [] {
      SDL_GetMemoryFunctions(&sdlAllocator.malloc, &sdlAllocator.calloc, &sdlAllocator.realloc,
                             &sdlAllocator.free);
      return SDL_SetMemoryFunctions(LimitedMalloc, LimitedCalloc, LimitedRealloc,
                                    PassedOnFree) == 0;
    }();
    if (installed) allocationLimit = size_t(maxPixels) * sizeof(RGBA) + kSlack;
  }
  ~DecodeMemoryLimit() { allocationLimit = SIZE_MAX; }
  DecodeMemoryLimit(const DecodeMemoryLimit&) = delete;
  DecodeMemoryLimit& operator=(const DecodeMemoryLimit&) = delete;

private:
  static constexpr size_t kSlack = 1 << 20;
};

// ---- Headers ----------------------------------------------------------------------------

enum class ImageFormat { PNG, JPEG, BMP, GIF, TGA };

struct ImageHeader {
  ImageFormat format;
  long long width, height;  // of the picture the decoder will make
  long long canvasWidth, canvasHeight;  // of any larger area it may allocate first
};

// Random access to the first bytes of a file for the header checks.
class HeaderReader {
public:
  explicit HeaderReader(IFile& file) : file(file), size(file.Size()) {}

  // `count` bytes at `position`; false when the file ends before them.
  bool ReadAt(long long position, void* buffer, int count) {
    if (position < 0 || position + count > size) return false;
    file.Seek(int(position));
    const auto read = [&](char* at, int piece) { return file.Read(at, piece); };
    return TransferBytes(static_cast<char*>(buffer), size_t(count), read) == size_t(count);
  }
  bool Byte(long long position, int& value) {
    uint8_t byte;
    if (!ReadAt(position, &byte, 1)) return false;
    value = byte;
    return true;
  }
  bool Little16(long long position, long long& value) { return Number(position, 2, false, value); }
  bool Big16(long long position, long long& value) { return Number(position, 2, true, value); }
  bool Little32(long long position, long long& value) { return Number(position, 4, false, value); }
  bool Big32(long long position, long long& value) { return Number(position, 4, true, value); }
  bool Matches(long long position, const char* bytes, int count) {
    char found[16];
    return ReadAt(position, found, count) && std::memcmp(found, bytes, count) == 0;
  }

private:
  bool Number(long long position, int count, bool bigEndian, long long& value) {
    uint8_t bytes[4];
    if (!ReadAt(position, bytes, count)) return false;
    value = 0;
    for (int i = 0; i < count; ++i) value |= (long long)bytes[bigEndian ? count - 1 - i : i] << (8 * i);
    return true;
  }

  IFile& file;
  long long size;
};

bool ReadPngHeader(HeaderReader& reader, ImageHeader& header) {
  if (!reader.Matches(12, "IHDR", 4)) return false;
  header.format = ImageFormat::PNG;
  return reader.Big32(16, header.width) && reader.Big32(20, header.height);
}

// The size comes from the first start-of-frame marker; the segments before it are skipped.
bool ReadJpegHeader(HeaderReader& reader, ImageHeader& header) {
  header.format = ImageFormat::JPEG;
  long long position = 2;
  int marker;
  for (;;) {
    if (!reader.Byte(position, marker) || marker != 0xff) return false;
    while (marker == 0xff) {
      if (!reader.Byte(++position, marker)) return false;
    }
    ++position;
    const bool standalone = marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
    if (standalone) continue;
    if (marker == 0xd9 || marker == 0xda) return false;  // no frame before the scan
    const bool startOfFrame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      return reader.Big16(position + 3, header.height) && reader.Big16(position + 5, header.width);
    }
    long long length;
    if (!reader.Big16(position, length) || length < 2) return false;
    position += length;
  }
}

bool ReadBmpHeader(HeaderReader& reader, ImageHeader& header) {
  long long infoSize;
  if (!reader.Little32(14, infoSize)) return false;
  header.format = ImageFormat::BMP;
  if (infoSize == 12) return reader.Little16(18, header.width) && reader.Little16(20, header.height);
  if (!reader.Little32(18, header.width) || !reader.Little32(22, header.height)) return false;
  // The fields are signed; a negative height means rows from the top.
  header.width = int32_t(uint32_t(header.width));
  header.height = std::llabs(int32_t(uint32_t(header.height)));
  return true;
}

// The decoder makes the first frame; the logical screen is checked as well.
bool ReadGifHeader(HeaderReader& reader, ImageHeader& header) {
  if (!reader.Matches(0, "GIF87a", 6) && !reader.Matches(0, "GIF89a", 6)) return false;
  header.format = ImageFormat::GIF;
  int flags;
  if (!reader.Little16(6, header.canvasWidth) || !reader.Little16(8, header.canvasHeight) ||
      !reader.Byte(10, flags)) {
    return false;
  }
  long long position = 13 + ((flags & 0x80) ? 3LL << ((flags & 7) + 1) : 0);
  int block;
  while (reader.Byte(position, block)) {
    if (block == 0x2c) {
      return reader.Little16(position + 5, header.width) &&
             reader.Little16(position + 7, header.height);
    }
    if (block != 0x21) return false;  // the trailer, or damage, before any image
    int length = 0;
    position += 2;  // introducer and label, then sub-blocks up to an empty one
    do {
      if (!reader.Byte(position, length)) return false;
      position += 1 + length;
    } while (length != 0);
  }
  return false;
}

// TGA files have no signature: the header must describe a layout the decoder reads.
bool ReadTgaHeader(HeaderReader& reader, ImageHeader& header) {
  int mapType, imageType, mapEntryBits, pixelBits;
  if (!reader.Byte(1, mapType) || !reader.Byte(2, imageType) || !reader.Byte(7, mapEntryBits) ||
      !reader.Byte(16, pixelBits) || !reader.Little16(12, header.width) ||
      !reader.Little16(14, header.height)) {
    return false;
  }
  header.format = ImageFormat::TGA;
  const int baseType = imageType & ~8;
  const bool knownType = (imageType & ~(8 | 3)) == 0 && baseType >= 1 && baseType <= 3;
  const bool knownDepth =
      pixelBits == 8 || pixelBits == 15 || pixelBits == 16 || pixelBits == 24 || pixelBits == 32;
  const bool mapped = baseType == 1;
  const bool knownMap = mapped ? mapType == 1 && (mapEntryBits == 15 || mapEntryBits == 16 ||
                                                  mapEntryBits == 24 || mapEntryBits == 32)
                               : mapType == 0 || mapType == 1;
  return knownType && knownDepth && knownMap;
}

// The format is told by its signature; a file with none may still be a TGA file.
bool ReadImageHeader(IFile& file, ImageHeader& header) {
  HeaderReader reader(file);
  header.canvasWidth = header.canvasHeight = 0;
  if (reader.Matches(0, "\x89PNG\r\n\x1a\n", 8)) return ReadPngHeader(reader, header);
  if (reader.Matches(0, "\xff\xd8", 2)) return ReadJpegHeader(reader, header);
  if (reader.Matches(0, "BM", 2)) return ReadBmpHeader(reader, header);
  if (reader.Matches(0, "GIF8", 4)) return ReadGifHeader(reader, header);
  return ReadTgaHeader(reader, header);
}

bool IsDecodableSize(const ImageHeader& header, long long maxPixels) {
  return header.width > 0 && header.height > 0 &&
         IsAllowedSize(header.width, header.height, maxPixels) &&
         IsAllowedSize(header.canvasWidth, header.canvasHeight, maxPixels);
}

// ---- Decoding -----------------------------------------------------------------------------

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SDL_Surface* Decode(ImageFormat format, SDL_RWops* source) {
  switch (format) {
    case ImageFormat::PNG: return IMG_LoadPNG_RW(source);
    case ImageFormat::JPEG: return IMG_LoadJPG_RW(source);
    case ImageFormat::BMP: return IMG_LoadBMP_RW(source);
    case ImageFormat::GIF: return IMG_LoadGIF_RW(source);
    case ImageFormat::TGA: return IMG_LoadTGA_RW(source);
  }
  return nullptr;
}

// Copies an RGBA32 surface into `image`.
bool CopyPixels(const SDL_Surface& surface, DecodedImage& image) {
  if (!AllocatePixels(image.pixels, surface.w, surface.h)) return false;
  image.width = surface.w;
  image.height = surface.h;
  const auto* rows = static_cast<const uint8_t*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    std::memcpy(image.pixels.data() + size_t(y) * surface.w, rows + size_t(y) * surface.pitch,
                size_t(surface.w) * sizeof(RGBA));
  }
  return true;
}

// ---- Saving ---------------------------------------------------------------------------------

// The extension after the last "." of the file name, in lower case.
std::string Extension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot);
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

constexpr int kJpegQuality = 90;

}  // namespace

void FileAdapterCloser::operator()(SDL_RWops* adapter) const { SDL_RWclose(adapter); }

FileAdapter MakeFileAdapter(IFile& file) {
  SDL_RWops* adapter = SDL_AllocRW();
  if (!adapter) return nullptr;
  adapter->size = AdapterSize;
  adapter->seek = AdapterSeek;
  adapter->read = AdapterRead;
  adapter->write = AdapterWrite;
  adapter->close = AdapterClose;
  adapter->type = SDL_RWOPS_UNKNOWN;
  adapter->hidden.unknown.data1 = &file;
  return FileAdapter(adapter);
}

bool DecodeImage(IFile& file, DecodedImage& image, long long maxPixels) {
  ImageHeader header;
  if (!ReadImageHeader(file, header) || !IsDecodableSize(header, maxPixels)) return false;
  file.Seek(0);
  DecodeMemoryLimit memoryLimit(maxPixels);
  FileAdapter adapter = MakeFileAdapter(file);
  if (!adapter) return false;
  SurfacePtr decoded(Decode(header.format, adapter.get()));
  if (!decoded || decoded->w <= 0 || decoded->h <= 0 ||
      !IsAllowedSize(decoded->w, decoded->h, maxPixels)) {
    return false;
  }
  SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  return converted && CopyPixels(*converted, image);
}

bool DecodeImageFile(const char* path, IFileSystem& fileSystem, DecodedImage& image) {
  std::unique_ptr<IFile> file = fileSystem.Open(path, FILE_READ);
  if (!file) {
    std::printf("Could not open image file: %s\n", path);
    return false;
  }
  return DecodeImage(*file, image);
}

bool SaveImageFile(const char* path, int width, int height, const RGBA* pixels) {
  const std::string extension = Extension(path);
  const bool png = extension == ".png";
  const bool jpeg = extension == ".jpg" || extension == ".jpeg";
  if ((!png && !jpeg) || !IsAllowedSize(width, height)) return false;
  // SDL only reads the pixels of a surface that it saves.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<RGBA*>(pixels), width,
                                                        height, 32, width * int(sizeof(RGBA)),
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface) return false;
  return (png ? IMG_SavePNG(surface.get(), path)
              : IMG_SaveJPG(surface.get(), path, kJpegQuality)) == 0;
}
