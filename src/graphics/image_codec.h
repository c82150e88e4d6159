#pragma once
// The engine's image codec layer: decode an image file read through the file layer into
// RGBA pixels, and save RGBA pixels as an image file on the host. PNG and JPEG files are
// decoded by libpng and libjpeg, GIF files by a decoder of ours, BMP and TGA files by SDL2
// and SDL2_image; saving goes through SDL2_image. It stands on the file layer and these
// libraries alone, so a fuzz target can build it without the rest of the engine.
#include <memory>
#include <string>
#include <vector>

#include "files/file.h"
#include "graphics/pixels/rgba.h"
#include "graphics/surface_memory.h"

struct SDL_RWops;
struct SDL_Surface;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<RGBA> pixels;  // width x height, rows from the top
};

// Prints "Could not open image file: %s\n" when the file cannot be opened. Fails on
// unreadable data and on images with no width or height.
bool DecodeImageFile(const char* path, IFileSystem& fileSystem, DecodedImage& image);
// Reads PNG, JPEG, BMP, GIF and TGA files of any pixel layout. Images of more than
// `maxPixels` pixels, and headers that claim more pixels than the file's bytes can hold, are
// refused before the pixels are allocated; a file that ends before its last pixel fails.
// The pixels are decoded straight into `image`, so decoding takes little more memory than
// the image and the file.
bool DecodeImage(IFile& file, DecodedImage& image, long long maxPixels = kMaxSurfacePixels);
// The format comes from the extension (".png", ".jpg", ".jpeg", in any case); false for
// other names and when the file cannot be written.
bool SaveImageFile(const char* path, int width, int height, const RGBA* pixels);

// An SDL_RWops over an open IFile, which must outlive it: reads, writes, seeks from the
// start, the current position or the end (failing when the file does not reach the
// position asked for) and tells. Closing it leaves the file open.
struct FileAdapterCloser {
  void operator()(SDL_RWops* adapter) const;
};
using FileAdapter = std::unique_ptr<SDL_RWops, FileAdapterCloser>;
FileAdapter MakeFileAdapter(IFile& file);

// Owns an SDL surface.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
