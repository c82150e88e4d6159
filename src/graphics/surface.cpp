/*
 * Keeps a row-major array of RGBA pixels in step with its width and height, and draws, recolours,
 * resizes, loads and saves it. A new size is built in a separate vector that must pass the size
 * check and the memory gate before Adopt swaps it in, so a failed change leaves the old surface
 * whole. Drawing hands the pixel library a canvas on this array, a view of the source's array and
 * this surface's own blend mode. Pointers into the array go stale at each swap, so canvases and
 * source views are made afresh for every call.
 */
#include "graphics/surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/host_files.h"
#include "graphics/image_codec.h"
#include "graphics/surface_memory.h"

namespace {

// The part of the rectangle (x, y, w, h) that lies inside a width x height surface.
struct Area {
  int x, y, w, h;
  bool IsEmpty() const { return w <= 0 || h <= 0; }
};

// The sums are made in long long because x + w can pass the int range. With width 100, x = -5 and
// w = 20, left is 0 and right is 15, so 15 columns remain. With x = 150 and w = 10, right - left
// is -50 and the size becomes 0.
Area ClipArea(int width, int height, int x, int y, int w, int h) {
  long long left = std::max(0, x), top = std::max(0, y);
  long long right = std::min<long long>(width, (long long)x + w);
  long long bottom = std::min<long long>(height, (long long)y + h);
  return Area{int(left), int(top), int(std::max(0LL, right - left)),
              int(std::max(0LL, bottom - top))};
}

}  // namespace

bool CSurface::Create(int newWidth, int newHeight, const RGBA* source) {
  std::vector<RGBA> made;
  if (!AllocateFor(made, newWidth, newHeight)) return false;
  // `source` must hold newWidth * newHeight pixels. It may be this surface's own array, which
  // stays alive until Adopt. An empty vector may have a null data(), which memcpy must not be
  // given.
  if (source && !made.empty()) std::memcpy(made.data(), source, made.size() * sizeof(RGBA));
  Adopt(newWidth, newHeight, made);
  return true;
}

bool CSurface::CreateFilled(int newWidth, int newHeight, RGBA color) {
  std::vector<RGBA> made;
  if (!AllocateFor(made, newWidth, newHeight, color)) return false;
  Adopt(newWidth, newHeight, made);
  return true;
}

bool CSurface::CopyFrom(const CSurface& other) {
  if (!Create(other.width, other.height, other.GetPixels())) return false;
  // The mode follows only after Create succeeds. The memory gate is not copied: this surface keeps
  // its own.
  blendMode = other.blendMode;
  return true;
}

bool CSurface::AllocateFor(std::vector<RGBA>& made, long long newWidth, long long newHeight,
                           RGBA fill) const {
  // The order matters: once the size is allowed, the product is between 0 and kMaxSurfacePixels,
  // so the cast and the byte count cannot wrap. The gate is asked before any memory is taken.
  return IsAllowedSize(newWidth, newHeight) &&
         memoryGate.Admits(PixelBytes(), size_t(newWidth * newHeight) * sizeof(RGBA)) &&
         AllocatePixels(made, newWidth, newHeight, fill);
}

void CSurface::Adopt(int newWidth, int newHeight, std::vector<RGBA>& newPixels) {
  width = newWidth;
  height = newHeight;
  // The old pixels end up in the caller's vector and are freed when that goes out of scope.
  pixels.swap(newPixels);
}

void CSurface::SetBlendMode(int mode) {
  if (IsBlendMode(mode)) blendMode = mode;
}

SourceImage CSurface::AsSource() const { return SourceImage{pixels.data(), width, height}; }

void CSurface::Blit(const CSurface& source, int x, int y) {
  ::Blit(GetCanvas(), source.AsSource(), x, y, blendMode);
}

void CSurface::BlitMask(const CSurface& source, int x, int y, RGBA mask, int maskMode) {
  ::BlitMasked(GetCanvas(), source.AsSource(), x, y, mask, maskMode, blendMode);
}

void CSurface::TransformBlit(const CSurface& source, const int x[4], const int y[4]) {
  ::TransformBlit(GetCanvas(), source.AsSource(), x, y, blendMode);
}

void CSurface::TransformBlitMask(const CSurface& source, const int x[4], const int y[4], RGBA mask,
                                 int maskMode) {
  ::TransformBlitMasked(GetCanvas(), source.AsSource(), x, y, mask, maskMode, blendMode);
}

bool CSurface::Grab(int x, int y, int w, int h, CSurface& area) const {
  // The area is refused rather than clipped. An empty one on the edge passes, such as x == width
  // with w == 0.
  if (x < 0 || y < 0 || w < 0 || h < 0 || (long long)x + w > width || (long long)y + h > height) {
    return false;
  }
  std::vector<RGBA> made;
  // The gate asked is that of `area`, which will hold the memory, not that of this surface.
  if (!area.AllocateFor(made, w, h)) return false;
  for (int row = 0; row < h; ++row) {
    // Rows are `width` apart here and `w` apart in the copy. For width 10, x = 2 and y = 3, the
    // first row starts at index 32.
    std::copy_n(pixels.data() + size_t(y + row) * width + x, w, made.data() + size_t(row) * w);
  }
  area.Adopt(w, h, made);
  area.blendMode = BLEND;
  return true;
}

void CSurface::SetAlpha(int alpha) {
  for (RGBA& pixel : pixels) pixel.alpha = uint8_t(alpha);
}

void CSurface::ReplaceColor(RGBA oldColor, RGBA newColor) {
  std::replace(pixels.begin(), pixels.end(), oldColor, newColor);
}

void CSurface::ApplyColorMatrix(int x, int y, int w, int h, const ColorMatrix& matrix) {
  ::ApplyColorMatrix(pixels.data(), width, height, x, y, w, h, matrix);
}

void CSurface::ApplyColorMatrix4(int x, int y, int w, int h, const ColorMatrix& topLeft,
                                 const ColorMatrix& topRight, const ColorMatrix& bottomLeft,
                                 const ColorMatrix& bottomRight) {
  ::ApplyColorMatrix4(pixels.data(), width, height, x, y, w, h, topLeft, topRight, bottomLeft,
                      bottomRight);
}

void CSurface::ApplyLookup(int x, int y, int w, int h, const LookupTables& tables) {
  // Clipping first keeps every index below inside the array.
  const Area area = ClipArea(width, height, x, y, w, h);
  if (area.IsEmpty()) return;
  for (int row = area.y; row < area.y + area.h; ++row) {
    RGBA* line = pixels.data() + size_t(row) * width;
    for (int column = area.x; column < area.x + area.w; ++column) {
      RGBA& pixel = line[column];
      pixel = RGBA{tables.red[pixel.red], tables.green[pixel.green], tables.blue[pixel.blue],
                   tables.alpha[pixel.alpha]};
    }
  }
}

bool CSurface::Resize(int newWidth, int newHeight) {
  // A product of 0 or less counts as nothing to do. Two negative sizes, such as -2 by -3, give 6,
  // pass this test and are refused by AllocateFor.
  if ((long long)newWidth * newHeight <= 0 || (newWidth == width && newHeight == height)) {
    return true;
  }
  std::vector<RGBA> made;
  if (!AllocateFor(made, newWidth, newHeight, MakeRGBA(0, 0, 0, 255))) return false;
  const int keptWidth = std::min(width, newWidth);
  const int keptHeight = std::min(height, newHeight);
  // Going from 4x4 to 6x2 copies 4 pixels in each of 2 rows; columns 4 and 5 keep the opaque black
  // fill.
  for (int row = 0; row < keptHeight; ++row) {
    std::copy_n(pixels.data() + size_t(row) * width, keptWidth,
                made.data() + size_t(row) * newWidth);
  }
  Adopt(newWidth, newHeight, made);
  return true;
}

bool CSurface::Load(const char* fileName, IFileSystem& fileSystem) {
  DecodedImage image;
  // The size is known only after decoding, so the gate is asked about an array that already
  // exists. It gets the capacity, since PixelBytes counts capacity too. The blend mode stays as it
  // was.
  if (!DecodeImageFile(fileName, fileSystem, image) ||
      !memoryGate.Admits(PixelBytes(), image.pixels.capacity() * sizeof(RGBA))) {
    return false;
  }
  Adopt(image.width, image.height, image.pixels);
  return true;
}

bool CSurface::Save(const char* fileName) const {
  return SaveImageFile(ToHostPath(fileName).c_str(), width, height, pixels.data());
}

bool CSurface::operator==(const CSurface& other) const {
  // Blend modes are not compared, so surfaces that draw differently can still be equal.
  return width == other.width && height == other.height &&
         (pixels.empty() ||
          std::memcmp(pixels.data(), other.pixels.data(), pixels.size() * sizeof(RGBA)) == 0);
}
