/*
 * Resolves a blend mode to a function pointer once, when a Plotter is built, so that plotting
 * single pixels and columns needs no dispatch per pixel. Rows pass the mode on to FillRow instead,
 * as their pixels are adjacent.
 */
#include "graphics/pixels/plotter.h"

#include <algorithm>

#include "graphics/pixels/blend.h"
#include "graphics/pixels/blend_ops.h"

namespace pixels {
namespace {

template <int Mode>
void ApplyColorOperator(RGBA& dest, RGBA paint) {
  ApplyColor<Mode>(dest, paint);
}

void LeaveUnchanged(RGBA&, RGBA) {}

}  // namespace

ColorOperator ColorOperatorFor(int mode) {
  // Stays in place for an unknown mode, so callers can call the result without a null test.
  ColorOperator result = LeaveUnchanged;
  DispatchMode(mode, [&](auto m) { result = ApplyColorOperator<decltype(m)::value>; });
  return result;
}

RGBA MixColors(RGBA a, RGBA b, int64_t k, int64_t n) {
  if (n == 0) {
    return a;
  }
  // With 0 <= k <= n the result stays between the two channels and fits a byte: from 10 to 20 at k
  // = 1, n = 4 gives 50 / 4 = 12.
  const auto mix = [&](int from, int to) { return uint8_t((k * to + (n - k) * from) / n); };
  return RGBA{mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue),
              mix(a.alpha, b.alpha)};
}

void Plotter::PlotRow(int64_t y, int64_t x1, int64_t x2, RGBA color) const {
  CountSteps(1);
  if (y < canvas.top || y > canvas.bottom) {
    return;
  }
  const int64_t from = std::max<int64_t>(x1, canvas.left);
  const int64_t to = std::min<int64_t>(x2, canvas.right);
  // A span wholly beside the clip leaves from > to, and At must not be reached then.
  if (from <= to) {
    CountSteps(uint64_t(to - from + 1));
    FillRow(&At(from, y), int(to - from + 1), color, mode);
  }
}

void Plotter::PlotColumn(int64_t x, int64_t y1, int64_t y2, RGBA color) const {
  CountSteps(1);
  if (x < canvas.left || x > canvas.right) {
    return;
  }
  const int64_t from = std::max<int64_t>(y1, canvas.top);
  const int64_t to = std::min<int64_t>(y2, canvas.bottom);
  // A column that misses the clip makes the difference negative, which would wrap to a huge
  // unsigned count without the clamp to 0.
  CountSteps(uint64_t(std::max<int64_t>(0, to - from + 1)));
  for (int64_t y = from; y <= to; ++y) {
    colorOperator(At(x, y), color);
  }
}

}  // namespace pixels
