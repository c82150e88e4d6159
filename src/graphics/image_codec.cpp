// The codec layer's entry points: the format is told by the file's signature and the file is
// handed to that format's decoder (image_decoders.h); saving goes through SDL2_image.
#include "graphics/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "graphics/image_decoders.h"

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

// Gives whole items. A short read is reported as such (fewer items, and SDL's error text),
// never filled in: a decoder must not take made-up bytes for the file's.
size_t SDLCALL AdapterRead(SDL_RWops* adapter, void* buffer, size_t size, size_t count) {
  IFile& file = AdaptedFile(adapter);
  const size_t total = ItemBytes(size, count);
  const size_t done = TransferBytes(static_cast<char*>(buffer), total,
                                    [&](char* at, int piece) { return file.Read(at, piece); });
  if (done < total) SDL_SetError("The file ends early");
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

// ---- Formats ------------------------------------------------------------------------------

using Decoder = bool (*)(IFile&, DecodedImage&, long long);

// The decoder for the file's signature; a file with none may still be a TGA file.
Decoder DecoderFor(IFile& file) {
  char signature[8] = {};
  file.Seek(0);
  const int got = std::max(file.Read(signature, int(sizeof signature)), 0);
  file.Seek(0);
  const auto starts = [&](const char* bytes, int count) {
    return got >= count && std::memcmp(signature, bytes, size_t(count)) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return DecodePng;
  if (starts("\xff\xd8", 2)) return DecodeJpeg;
  if (starts("GIF8", 4)) return DecodeGif;
  if (starts("BM", 2)) return DecodeBmp;
  return DecodeTga;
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

void SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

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
  image = DecodedImage();
  if (DecoderFor(file)(file, image, maxPixels)) return true;
  image = DecodedImage();
  return false;
}

bool ReadExactly(IFile& file, void* buffer, size_t count) {
  const auto read = [&](char* at, int piece) { return file.Read(at, piece); };
  return TransferBytes(static_cast<char*>(buffer), count, read) == count;
}

bool AllocateImage(DecodedImage& image, long long width, long long height, long long maxPixels) {
  if (width <= 0 || height <= 0 || !IsAllowedSize(width, height, maxPixels) ||
      !AllocatePixels(image.pixels, width, height)) {
    return false;
  }
  image.width = int(width);
  image.height = int(height);
  return true;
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
