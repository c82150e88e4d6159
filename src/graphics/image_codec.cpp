// Image files through SDL2_image, GIF files through a decoder of our own (see there). The
// header of every file is read here first, so that the format is known before a decoder sees
// the data and an image too large for the engine is refused before any pixel memory is taken
// for it.
#include "graphics/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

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

size_t SDLCALL AdapterWrite(SDL_RWops* adapter, const void* buffer, size_t size, size_t count) {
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

// ---- Headers ----------------------------------------------------------------------------

enum class ImageFormat { PNG, JPEG, BMP, TGA };

struct ImageHeader {
  ImageFormat format;
  long long width, height;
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
    for (int i = 0; i < count; ++i)
      value |= (long long)bytes[bigEndian ? count - 1 - i : i] << (8 * i);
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
  if (infoSize == 12)
    return reader.Little16(18, header.width) && reader.Little16(20, header.height);
  if (!reader.Little32(18, header.width) || !reader.Little32(22, header.height)) return false;
  // The fields are signed; a negative height means rows from the top.
  header.width = int32_t(uint32_t(header.width));
  header.height = std::llabs(int32_t(uint32_t(header.height)));
  return true;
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
  if (reader.Matches(0, "\x89PNG\r\n\x1a\n", 8)) return ReadPngHeader(reader, header);
  if (reader.Matches(0, "\xff\xd8", 2)) return ReadJpegHeader(reader, header);
  if (reader.Matches(0, "BM", 2)) return ReadBmpHeader(reader, header);
  return ReadTgaHeader(reader, header);
}

bool IsDecodableSize(const ImageHeader& header, long long maxPixels) {
  return header.width > 0 && header.height > 0 &&
         IsAllowedSize(header.width, header.height, maxPixels);
}

// ---- GIF ----------------------------------------------------------------------------------

// GIF files are decoded here, not by SDL2_image: its decoder follows the codes of damaged data
// around cycles, overrunning its stack of codes, and after a damaged frame it goes on to
// later frames of any size. This one gives what SDL2_image gives for a sound file, the first
// frame at its own size: colours from the frame's table or the global one, and alpha 0 for
// the transparent index of the graphic control extension before the frame. Codes are
// checked as they come, so a table entry always refers to an older one and a string is never
// longer than the table.

// The bytes of a file, one after the other.
class ByteStream {
public:
  explicit ByteStream(IFile& file) : file(file) {}
  bool Byte(int& value) {
    if (next == end) {
      end = std::max(0, file.Read(buffer, int(sizeof buffer)));
      next = 0;
      if (end == 0) return false;
    }
    value = buffer[next++];
    return true;
  }
  bool Little16(int& value) {
    int low, high;
    if (!Byte(low) || !Byte(high)) return false;
    value = low | high << 8;
    return true;
  }
  bool Skip(int count) {
    int ignored;
    while (count-- > 0) {
      if (!Byte(ignored)) return false;
    }
    return true;
  }

private:
  IFile& file;
  uint8_t buffer[4096];
  int next = 0, end = 0;
};

struct GifColorTable {
  RGBA colors[256];
  int count = 0;
};

// The table announced by `flags` (of the screen or of a frame), if any.
bool ReadGifColorTable(ByteStream& in, int flags, GifColorTable& table) {
  if ((flags & 0x80) == 0) return true;
  table.count = 2 << (flags & 7);
  for (int i = 0; i < table.count; ++i) {
    int red, green, blue;
    if (!in.Byte(red) || !in.Byte(green) || !in.Byte(blue)) return false;
    table.colors[i] = MakeRGBA(red, green, blue);
  }
  return true;
}

// Sub-blocks up to and including the empty one that ends them.
bool SkipGifSubBlocks(ByteStream& in) {
  int length;
  do {
    if (!in.Byte(length) || !in.Skip(length)) return false;
  } while (length != 0);
  return true;
}

// An extension after its introducer; a graphic control extension sets `transparent`.
bool ReadGifExtension(ByteStream& in, int& transparent) {
  int label, length;
  if (!in.Byte(label)) return false;
  if (label != 0xf9) return SkipGifSubBlocks(in);
  if (!in.Byte(length)) return false;
  if (length == 0) return true;
  int flags, index;
  if (length < 4 || !in.Byte(flags) || !in.Skip(2) || !in.Byte(index) || !in.Skip(length - 4)) {
    return false;
  }
  transparent = (flags & 1) ? index : -1;
  return SkipGifSubBlocks(in);
}

// The image data of a frame as LZW codes, least significant bit first, across sub-blocks.
class GifCodeReader {
public:
  explicit GifCodeReader(ByteStream& in) : in(in) {}
  // False at the end of the data.
  bool Next(int width, int& code) {
    while (bitCount < width) {
      int byte;
      if (blockLeft == 0 && (!in.Byte(blockLeft) || blockLeft == 0)) return false;
      if (!in.Byte(byte)) return false;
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
  ByteStream& in;
  uint32_t bits = 0;
  int bitCount = 0;
  int blockLeft = 0;
};

// Fills `indices` in stream order until the end code, the end of the data, a code that is not
// defined yet, or the last pixel; what stays unfilled keeps index 0.
void DecodeGifIndices(GifCodeReader& codes, int minimumCodeSize, std::vector<uint8_t>& indices) {
  constexpr int kMaxCodes = 4096;
  constexpr int kMaxWidth = 12;
  const int clear = 1 << minimumCodeSize, end = clear + 1;
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes], first[kMaxCodes], string[kMaxCodes];
  for (int i = 0; i < clear; ++i) suffix[i] = first[i] = uint8_t(i);
  int width = minimumCodeSize + 1, next = clear + 2, previous = -1, code;
  size_t written = 0;
  while (written < indices.size() && codes.Next(width, code)) {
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
      if (++next == (1 << width) && width < kMaxWidth) ++width;
    }
    if (code >= next) break;  // a full table defines nothing more
    int length = 0;
    for (int c = code; c >= clear; c = prefix[c]) string[length++] = suffix[c];
    string[length++] = first[code];
    while (length > 0 && written < indices.size()) indices[written++] = string[--length];
    previous = code;
  }
}

// Interlaced frames store rows 0, 8, 16 ..., then 4, 12 ..., then 2, 6 ..., then the odd
// rows.
std::vector<int> GifRowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
  }
  return rows;
}

// A frame after its separator.
bool ReadGifFrame(ByteStream& in, const GifColorTable& global, int transparent, DecodedImage& image,
                  long long maxPixels) {
  int left, top, width, height, flags, minimumCodeSize;
  if (!in.Little16(left) || !in.Little16(top) || !in.Little16(width) || !in.Little16(height) ||
      !in.Byte(flags)) {
    return false;
  }
  GifColorTable local;
  if (!ReadGifColorTable(in, flags, local) || !in.Byte(minimumCodeSize)) return false;
  const GifColorTable& table = (flags & 0x80) ? local : global;
  if (width == 0 || height == 0 || !IsAllowedSize(width, height, maxPixels) ||
      minimumCodeSize < 1 || minimumCodeSize > 11) {
    return false;
  }
  std::vector<RGBA> pixels;
  std::vector<uint8_t> indices;
  try {
    indices.resize(size_t(width) * height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!AllocatePixels(pixels, width, height)) return false;
  GifCodeReader codes(in);
  DecodeGifIndices(codes, minimumCodeSize, indices);
  const std::vector<int> rows = GifRowOrder(height, (flags & 0x40) != 0);
  for (size_t i = 0; i < indices.size(); ++i) {
    const int index = indices[i];
    RGBA color = index < table.count ? table.colors[index] : MakeRGBA(0, 0, 0);
    if (index == transparent) color.alpha = 0;
    pixels[size_t(rows[i / width]) * width + i % width] = color;
  }
  image.width = width;
  image.height = height;
  image.pixels.swap(pixels);
  return true;
}

// The first frame; bytes between blocks that start nothing are passed over.
bool DecodeGif(IFile& file, DecodedImage& image, long long maxPixels) {
  ByteStream in(file);
  char signature[6];
  int screenWidth, screenHeight, flags, block;
  for (char& c : signature) {
    int byte;
    if (!in.Byte(byte)) return false;
    c = char(byte);
  }
  if (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0) {
    return false;
  }
  GifColorTable global;
  if (!in.Little16(screenWidth) || !in.Little16(screenHeight) || !in.Byte(flags) || !in.Skip(2) ||
      !ReadGifColorTable(in, flags, global)) {
    return false;
  }
  int transparent = -1;
  while (in.Byte(block)) {
    if (block == 0x2c) return ReadGifFrame(in, global, transparent, image, maxPixels);
    if (block == 0x3b) return false;  // the trailer before any frame
    if (block == 0x21 && !ReadGifExtension(in, transparent)) return false;
  }
  return false;
}

bool IsGif(IFile& file) {
  HeaderReader reader(file);
  return reader.Matches(0, "GIF8", 4);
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
  if (IsGif(file)) {
    file.Seek(0);
    return DecodeGif(file, image, maxPixels);
  }
  ImageHeader header;
  if (!ReadImageHeader(file, header) || !IsDecodableSize(header, maxPixels)) return false;
  file.Seek(0);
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
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<RGBA*>(pixels), width, height,
                                                        32, width * int(sizeof(RGBA)),
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface) return false;
  return (png ? IMG_SavePNG(surface.get(), path)
              : IMG_SaveJPG(surface.get(), path, kJpegQuality)) == 0;
}
