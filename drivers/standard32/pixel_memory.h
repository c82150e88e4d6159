#pragma once
// Pixel blocks aligned to the cache line, so that rows of whole lines (16 pixels) never
// straddle two lines.
#include <cstddef>
#include <memory>
#include <new>

#include "graphics/pixels/rgba.h"

constexpr std::align_val_t kPixelAlignment{64};

struct PixelMemoryRelease {
  void operator()(RGBA* pixels) const { ::operator delete[](pixels, kPixelAlignment); }
};
using PixelMemory = std::unique_ptr<RGBA[], PixelMemoryRelease>;

// `count` pixels of undefined value, or null when the memory cannot be had.
inline PixelMemory AllocatePixels(size_t count) {
  if (count > size_t(-1) / sizeof(RGBA)) return nullptr;
  return PixelMemory(static_cast<RGBA*>(
      ::operator new[](count * sizeof(RGBA), kPixelAlignment, std::nothrow)));
}
