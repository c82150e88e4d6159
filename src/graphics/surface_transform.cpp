// Whole-surface transforms of CSurface: rescale, rotate and the two flips.
#include <algorithm>
#include <cmath>

#include "graphics/surface.h"
#include "graphics/surface_memory.h"

namespace {

// A sine or cosine with the rounding of quarter turns removed: Math.PI / 2 has a cosine of
// about 6e-17, which would move some pixels of a quarter turn by one. Values this close to
// 0 or 1 come only from such rounding.
double WithoutRounding(double value) {
  // For example -6e-17 becomes 0, -0.9999999999999 becomes -1 and 0.5 stays as it is. NaN fails
  // both comparisons and is returned unchanged, which Rotate's bounds test relies on.
  constexpr double kRounding = 1e-12;
  if (std::abs(value) < kRounding) return 0;
  if (std::abs(value) > 1 - kRounding) return std::copysign(1.0, value);
  return value;
}

}  // namespace

bool CSurface::Rescale(int newWidth, int newHeight) {
  if (newWidth < 0 || newHeight < 0) return false;
  // A size without area succeeds and changes nothing. The product is taken in long long because
  // 65536 by 65536 would overflow an int.
  if ((newWidth == width && newHeight == height) || (long long)newWidth * newHeight == 0) {
    return true;
  }
  std::vector<RGBA> made;
  if (!AllocateFor(made, newWidth, newHeight)) return false;
  // An empty surface gives an infinite scale and source index 0; the tests against width and
  // height below then keep any pixel from being read.
  const double scaleX = double(newWidth) / width;
  const double scaleY = double(newHeight) / height;
  for (int j = 0; j < newHeight; ++j) {
    const int sourceY = TruncateToInt(j / scaleY);
    if (sourceY >= height) continue;
    RGBA* line = made.data() + size_t(j) * newWidth;
    for (int i = 0; i < newWidth; ++i) {
      // Picks one source pixel without blending: widening 2 columns to 4 gives a scale of 2 and
      // the source columns 0, 0, 1, 1.
      const int sourceX = TruncateToInt(i / scaleX);
      if (sourceX < width) line[i] = pixels[size_t(sourceY) * width + sourceX];
    }
  }
  Adopt(newWidth, newHeight, made);
  return true;
}

// Walks the target pixels and looks up the source of each, so the turned picture gets no holes.
// Because the lookup itself turns by the angle, the picture turns the other way: a positive angle
// is anticlockwise on screen.
bool CSurface::Rotate(double angle, bool resize) {
  const double cs = WithoutRounding(std::cos(angle));
  const double sn = WithoutRounding(std::sin(angle));
  long long newWidth = width, newHeight = height;
  double offsetX = 0, offsetY = 0;
  // The turned extents of an angle that is no finite number are unknown: the size stays.
  if (resize && std::isfinite(angle)) {
    const double cornerX[4] = {0, double(width), 0, double(width)};
    const double cornerY[4] = {0, 0, double(height), double(height)};
    // Starting from 0 is right because the first corner is the origin, which stays at 0 under any
    // turn.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
      const double turnedX = cornerX[i] * cs - cornerY[i] * sn;
      const double turnedY = cornerX[i] * sn + cornerY[i] * cs;
      minX = std::min(minX, turnedX);
      maxX = std::max(maxX, turnedX);
      minY = std::min(minY, turnedY);
      maxY = std::max(maxY, turnedY);
    }
    const double spanX = maxX - minX, spanY = maxY - minY;
    // A 4 by 2 surface under a quarter turn has spans 2 and 4, so it becomes 2 by 4 with offsets
    // -1 and 1.
    newWidth += TruncateToInt(spanX - width);
    newHeight += TruncateToInt(spanY - height);
    offsetX = (spanX - width) / 2;
    offsetY = (spanY - height) / 2;
  }
  std::vector<RGBA> made;
  if (!AllocateFor(made, newWidth, newHeight)) return false;
  const int halfWidth = width / 2, halfHeight = height / 2;
  for (long long y = 0; y < newHeight; ++y) {
    const double dy = y - halfHeight - offsetY;
    for (long long x = 0; x < newWidth; ++x) {
      const double dx = x - halfWidth - offsetX;
      const double sourceX = dx * cs - dy * sn + halfWidth;
      const double sourceY = dx * sn + dy * cs + halfHeight;
      // Tested as doubles before the casts, since converting a negative or NaN value to size_t is
      // undefined. An infinite or NaN angle fails here for every pixel, so nothing is copied.
      if (sourceX >= 0 && sourceX < width && sourceY >= 0 && sourceY < height) {
        made[size_t(y * newWidth + x)] = pixels[size_t(sourceY) * width + size_t(sourceX)];
      }
    }
  }
  Adopt(int(newWidth), int(newHeight), made);
  return true;
}

void CSurface::FlipHorizontally() {
  for (int row = 0; row < height; ++row) {
    RGBA* line = pixels.data() + size_t(row) * width;
    std::reverse(line, line + width);
  }
}

void CSurface::FlipVertically() {
  // Swaps rows from both ends inwards: of three rows, 0 and 2 change places and 1 stays. With
  // height 0, bottom starts at -1 and the loop does not run.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.data() + size_t(top) * width,
                     pixels.data() + size_t(top) * width + width,
                     pixels.data() + size_t(bottom) * width);
  }
}
