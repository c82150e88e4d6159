#pragma once
// Plotting into a Canvas through the colour operator of one blend mode, with the clip tests
// the primitives share. Internal to the pixel library.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "graphics/pixels/raster.h"
#include "graphics/pixels/rgba.h"

namespace pixels {

using ColorOperator = void (*)(RGBA& dest, RGBA paint);

// (a * b + c) / d, divided toward zero, with the product taken wide enough for any 32-bit
// coordinates.
inline int64_t MulAddDiv(int64_t a, int64_t b, int64_t c, int64_t d) {
  constexpr int64_t kNarrow = int64_t(1) << 30;
  if (a > -kNarrow && a < kNarrow && b > -kNarrow && b < kNarrow && c > -kNarrow &&
      c < kNarrow) {
    return (a * b + c) / d;
  }
  return int64_t((__int128(a) * b + c) / d);
}

// trunc(value), saturated to the 64-bit range (not a number gives the lower limit).
inline int64_t TruncToInt(double value) {
  constexpr double kLimit = 9.0e18;
  if (!(value > -kLimit)) {
    return int64_t(-kLimit);
  }
  return value < kLimit ? int64_t(value) : int64_t(kLimit);
}

// The colour-onto-pixel operator of `mode`; other values give an operator that does nothing.
ColorOperator ColorOperatorFor(int mode);

// mix(a, b, k, n): channel by channel (k * b + (n - k) * a) / n, or a when n is 0.
RGBA MixColors(RGBA a, RGBA b, int64_t k, int64_t n);

inline bool CanvasIsEmpty(const Canvas& canvas) {
  return canvas.left > canvas.right || canvas.top > canvas.bottom;
}

// True when the box from (x1, y1) to (x2, y2), ends in any order, lies wholly to one side of
// the clipping rectangle, or the rectangle is empty.
inline bool BoxMissesClip(const Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return CanvasIsEmpty(canvas) || std::max(x1, x2) < canvas.left ||
         std::min(x1, x2) > canvas.right || std::max(y1, y2) < canvas.top ||
         std::min(y1, y2) > canvas.bottom;
}

// Adds `count` to the canvas's step counter, when it has one.
inline void CountSteps(const Canvas& canvas, uint64_t count) {
  if (canvas.steps) {
    *canvas.steps += count;
  }
}

// Calls visit(from, to) for the ranges of offsets k in first ... last, in increasing order
// and each offset once, for which centre + k or centre - 1 - k lies in low ... high: the
// offsets from a centre between two pixels (or rows) whose mirrored pair can be seen. There
// are at most two ranges, and at most twice high - low + 1 offsets in them.
template <typename Visit>
void ForEachVisibleMirrorRange(int64_t centre, int64_t low, int64_t high, int64_t first,
                               int64_t last, Visit&& visit) {
  // The offsets of centre + k and of centre - 1 - k, each range clamped to first ... last.
  int64_t from[2] = {std::max(first, low - centre), std::max(first, centre - 1 - high)};
  int64_t to[2] = {std::min(last, high - centre), std::min(last, centre - 1 - low)};
  if (from[0] > to[0] || from[1] > to[1]) {
    const int i = from[0] <= to[0] ? 0 : 1;
    if (from[i] <= to[i]) visit(from[i], to[i]);
    return;
  }
  if (from[1] < from[0]) {
    std::swap(from[0], from[1]);
    std::swap(to[0], to[1]);
  }
  // The ranges in order; an overlap is visited once.
  if (to[1] <= to[0]) {
    visit(from[0], to[0]);
  } else if (from[1] <= to[0] + 1) {
    visit(from[0], to[1]);
  } else {
    visit(from[0], to[0]);
    visit(from[1], to[1]);
  }
}

// Calls visit(k) for every offset of those ranges, in increasing order.
template <typename Visit>
void ForEachVisibleMirrorOffset(int64_t centre, int64_t low, int64_t high, int64_t first,
                                int64_t last, Visit&& visit) {
  ForEachVisibleMirrorRange(centre, low, high, first, last, [&](int64_t from, int64_t to) {
    for (int64_t k = from; k <= to; ++k) visit(k);
  });
}

class Plotter {
public:
  Plotter(const Canvas& canvas, int mode)
      : canvas(canvas), mode(mode), colorOperator(ColorOperatorFor(mode)) {}

  const Canvas& GetCanvas() const { return canvas; }
  int Mode() const { return mode; }
  void CountSteps(uint64_t count) const { pixels::CountSteps(canvas, count); }

  bool Contains(int64_t x, int64_t y) const {
    return x >= canvas.left && x <= canvas.right && y >= canvas.top && y <= canvas.bottom;
  }

  // The pixel at (x, y), which must lie inside the clipping rectangle.
  RGBA& At(int64_t x, int64_t y) const {
    return canvas.pixels[ptrdiff_t(y) * canvas.pitch + ptrdiff_t(x)];
  }

  void Plot(int64_t x, int64_t y, RGBA color) const {
    CountSteps(1);
    if (Contains(x, y)) {
      colorOperator(At(x, y), color);
    }
  }

  // Plots the columns x1 ... x2 of row y, clipped.
  void PlotRow(int64_t y, int64_t x1, int64_t x2, RGBA color) const;
  // Plots the rows y1 ... y2 of column x, clipped.
  void PlotColumn(int64_t x, int64_t y1, int64_t y2, RGBA color) const;

private:
  const Canvas& canvas;
  int mode;
  ColorOperator colorOperator;
};

}  // namespace pixels
