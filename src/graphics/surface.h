#pragma once
// CSurface: the engine's software image, a block of RGBA pixels with a blend mode.
// Every drawing operation clips to the whole surface; blending and rasterising go through
// the pixel library, so surfaces and the screen give the same pixels.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "files/file.h"
#include "graphics/pixels/color_matrix.h"
#include "graphics/pixels/raster.h"
#include "graphics/pixels/rgba.h"
#include "graphics/surface_memory.h"

// `value` cut toward zero to an int; values beyond the int range give its ends, NaN gives 0.
// Geometry from script doubles goes through it, so no conversion is undefined.
inline int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(value);
}

class CSurface {
public:
  CSurface() = default;
  // Transparent black, or a copy of `pixels` when given. False when the size is negative or
  // too large, or the memory cannot be had; the surface is then unchanged.
  bool Create(int width, int height, const RGBA* pixels = nullptr);
  // Every pixel becomes `color`, alpha included (no blending).
  bool CreateFilled(int width, int height, RGBA color);
  // A copy of size, pixels and blend mode; false when the memory cannot be had.
  bool CopyFrom(const CSurface& other);

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  RGBA* GetPixels() { return pixels.data(); }
  const RGBA* GetPixels() const { return pixels.data(); }
  int GetBlendMode() const { return blendMode; }
  void SetBlendMode(int mode);  // values outside the nine modes are ignored

  bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  RGBA GetPixel(int x, int y) const { return pixels[size_t(y) * width + x]; }  // Contains()

  // The whole surface as a drawing target, clipped to itself.
  Canvas GetCanvas() { return MakeCanvas(pixels.data(), width, height); }
  SourceImage AsSource() const;

  // Blits through the operator of this surface's blend mode. The mask mode is a blend-mode
  // number; other values leave the source unchanged. Corners: top-left, top-right,
  // bottom-right, bottom-left.
  void Blit(const CSurface& source, int x, int y);
  void BlitMask(const CSurface& source, int x, int y, RGBA mask, int maskMode);
  void TransformBlit(const CSurface& source, const int x[4], const int y[4]);
  void TransformBlitMask(const CSurface& source, const int x[4], const int y[4], RGBA mask,
                         int maskMode);

  // A copy of the area (x, y, w, h), blend mode BLEND, into `area`; false when the area is
  // not inside this surface or the memory cannot be had.
  bool Grab(int x, int y, int w, int h, CSurface& area) const;

  // Whole-pixel changes.
  void SetAlpha(int alpha);                         // the low 8 bits
  void ReplaceColor(RGBA oldColor, RGBA newColor);  // exact matches of all four channels
  // Colour matrices on the rectangle, clipped to the surface (ColorMatrix4: the matrices
  // are interpolated over the rectangle as given).
  void ApplyColorMatrix(int x, int y, int w, int h, const ColorMatrix& matrix);
  void ApplyColorMatrix4(int x, int y, int w, int h, const ColorMatrix& topLeft,
                         const ColorMatrix& topRight, const ColorMatrix& bottomLeft,
                         const ColorMatrix& bottomRight);
  // Each channel of the rectangle, clipped to the surface, through its 256-entry table.
  struct LookupTables {
    uint8_t red[256], green[256], blue[256], alpha[256];
  };
  void ApplyLookup(int x, int y, int w, int h, const LookupTables& tables);

  // Size changes, all in place; each is false (surface unchanged) when the new pixel memory
  // cannot be had.
  // Keeps the pixels inside the old size and fills the rest with opaque black; a new size
  // with no pixels, or the same size, changes nothing.
  bool Resize(int newWidth, int newHeight);
  // Nearest neighbour; a negative size fails; the same size or an empty one changes nothing.
  bool Rescale(int newWidth, int newHeight);
  // Turns the pixels by `angle` radians about the centre; with `resize` the size grows to
  // hold the turned rectangle.
  bool Rotate(double angle, bool resize);
  void FlipHorizontally();
  void FlipVertically();

  // Decodes an image file read through `fileSystem`.
  bool Load(const char* fileName, IFileSystem& fileSystem);
  // Writes an image file on the host, its format chosen from the name's extension; "\" may
  // separate folders, as in the engine's other paths.
  bool Save(const char* fileName) const;

  // The memory the pixels hold, and the gate that every change asks before they take more
  // (Create, CreateFilled, CopyFrom, Resize, Rescale, Rotate, Load, and the area of Grab).
  size_t PixelBytes() const { return pixels.capacity() * sizeof(RGBA); }
  void SetPixelMemoryGate(const PixelMemoryGate& gate) { memoryGate = gate; }

  bool operator==(const CSurface& other) const;  // size and pixel bytes

private:
  // `made` becomes width x height pixels of `fill` once the gate has admitted them; false
  // when the size is not allowed, the gate refuses or the memory cannot be had.
  bool AllocateFor(std::vector<RGBA>& made, long long newWidth, long long newHeight,
                   RGBA fill = RGBA{0, 0, 0, 0}) const;
  // Takes over a pixel array of the given size (which must match).
  void Adopt(int newWidth, int newHeight, std::vector<RGBA>& newPixels);

  int width = 0;
  int height = 0;
  std::vector<RGBA> pixels;
  int blendMode = BLEND;
  PixelMemoryGate memoryGate;
};
