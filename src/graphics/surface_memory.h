#pragma once
// Pixel memory of surfaces and decoded images. Every pixel array the graphics code makes for
// a size that comes from a script or a file is allocated here, so that absurd sizes fail as
// values instead of ending the process.
#include <cstddef>
#include <vector>

#include "files/try_allocate.h"
#include "graphics/pixels/rgba.h"

// The largest pixel count a surface or a decoded image may have: 1 GiB of RGBA.
constexpr long long kMaxSurfacePixels = 1LL << 28;

// Whether width x height is a size that may be allocated (both 0 or more, at most
// `maxPixels` pixels).
inline bool IsAllowedSize(long long width, long long height,
                          long long maxPixels = kMaxSurfacePixels) {
  return width >= 0 && height >= 0 && (height == 0 || width <= maxPixels / height);
}

// `pixels` becomes width x height pixels of `fill`. False, with `pixels` unchanged, when the
// size is not allowed or the memory cannot be had.
inline bool AllocatePixels(std::vector<RGBA>& pixels, long long width, long long height,
                           RGBA fill = RGBA{0, 0, 0, 0}) {
  std::vector<RGBA> made;
  if (!IsAllowedSize(width, height) ||
      !TryResize(made, static_cast<size_t>(width * height), fill)) {
    return false;
  }
  pixels.swap(made);
  return true;
}

// Asked before a surface's pixels take more memory than they hold (`heldBytes`) for a new size
// (`wantedBytes`): false refuses, and the change fails as when the memory cannot be had. The
// owner of the surface sets it to count the memory against a limit (a Surface object, against
// its run's).
struct PixelMemoryGate {
  bool (*admit)(void* owner, size_t heldBytes, size_t wantedBytes) = nullptr;
  void* owner = nullptr;

  bool Admits(size_t heldBytes, size_t wantedBytes) const {
    return !admit || wantedBytes <= heldBytes || admit(owner, heldBytes, wantedBytes);
  }
};
