// Ellipses, by the closed form of a midpoint walk over the two regions of a quadrant. The
// shape is centred between pixels: the point (X, Y) maps to the pixels right of and below the
// centre at (cx + X, cy + Y) and mirrors to cx - 1 - X and cy - 1 - Y.
//
// With radii A and B and E(x, y) = B^2 x^2 + A^2 y^2 - A^2 B^2 (which the walk's error term
// always equals), the first region climbs the rows y = 0, 1, ... from x = A and steps x back
// by one when E(x, y) + E(x - 1, y) > 0; the second climbs the columns x = 0, 1, ... from
// y = B the same way. Within a region the outline moves by at most one per step, so the walk
// is always at the ideal place: the largest x (or y) at which that sum is at most 0. Where
// the ideal place would move by two, the region's end test fails at once. So each region is
// a closed form per row or column, and each primitive visits only the rows and columns that
// can be seen: its work is bounded by the clipping rectangle.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/pixels/integer_roots.h"
#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

// The walk's terms grow with the fourth power of the radii: 64 bits hold them for radii up
// to kNarrow, 128 bits for all.
constexpr int64_t kNarrow = 1 << 15;

// The largest x >= 1 with scale * (2x^2 - 2x + 1) <= budget, or 0 when x = 1 does not fit:
// the ideal place in a region, where E(x, y) + E(x - 1, y) <= 0 is this with scale B^2 and
// budget 2A^2 (B^2 - y^2) (and alike with the axes swapped). `previous` is the answer for the
// step before, or 0.
template <typename Int>
int64_t IdealPlace(Int scale, Int budget, int64_t previous) {
  const auto fits = [&](int64_t x) { return scale * (2 * Int(x) * (x - 1) + 1) <= budget; };
  if (const int64_t near = StepDownToFitting(previous, 1, fits); near > 0) return near;
  if (!fits(1)) return 0;
  const double ratio = double(budget) / double(scale);
  return LargestFitting(int64_t((1 + std::sqrt(std::max(0.0, 2 * ratio - 1))) / 2), 1, fits);
}

// The places of the walk for rows, or columns, asked for in increasing order.
template <typename Int>
class EllipseWalk {
public:
  EllipseWalk(int64_t a, int64_t b) : aa(Int(a) * a), bb(Int(b) * b) {}

  // The first region's x at row y (0 <= y <= B), or 0 when that row lies beyond the region.
  int64_t SteepX(int64_t y) {
    steepX = IdealPlace(bb, 2 * aa * (bb - Int(y) * y), steepX);
    return steepX > 0 && bb * steepX >= aa * y ? steepX : 0;
  }

  // The second region's y at column x (0 <= x <= A), or 0 when that column lies beyond it.
  int64_t FlatY(int64_t x) {
    flatY = IdealPlace(aa, 2 * bb * (aa - Int(x) * x), flatY);
    return flatY > 0 && bb * x <= aa * flatY ? flatY : 0;
  }

  // The filled walk draws a row of its second region when it leaves that row, with the
  // half-width of the column it steps into. The half-width for row y (1 <= y <= B), or 0
  // when the region draws no row y.
  int64_t FlatRowEnd(int64_t y) {
    // The last column at which the ideal y is still y or more, where 2B^2 x^2 <= A^2 (2B^2 -
    // 2y^2 + 2y - 1); the ideal y there is y itself when y + 1 does not fit.
    const Int budget = aa * (2 * bb - 2 * Int(y) * y + 2 * y - 1);
    if (budget < 0) return 0;
    const Int scale = 2 * bb;
    const auto fits = [&](int64_t x) { return scale * x * x <= budget; };
    rowEnd = StepDownToFitting(rowEnd, 0, fits);
    if (rowEnd < 0) {
      rowEnd = LargestFitting(int64_t(std::sqrt(double(budget) / double(scale))), 0, fits);
    }
    const Int nextRowBudget = 2 * bb * (aa - Int(rowEnd) * rowEnd);
    const bool leavesRow = aa * (2 * Int(y + 1) * y + 1) > nextRowBudget;
    return leavesRow && bb * rowEnd <= aa * y ? rowEnd + 1 : 0;
  }

private:
  Int aa, bb;
  int64_t steepX = 0, flatY = 0, rowEnd = -1;
};

bool EllipseMisses(const Canvas& canvas, int64_t cx, int64_t cy, int64_t a, int64_t b) {
  return a <= 0 || b <= 0 || BoxMissesClip(canvas, cx - a, cy - b, cx + a - 1, cy + b - 1);
}

// Calls visit(y) for each row offset 0 ... b whose row cy + y or cy - 1 - y can be seen, in
// increasing order.
template <typename Visit>
void ForEachVisibleRow(const Plotter& plotter, int64_t cy, int64_t b, Visit&& visit) {
  const Canvas& canvas = plotter.GetCanvas();
  ForEachVisibleMirrorOffset(cy, canvas.top, canvas.bottom, 0, b, [&](int64_t y) {
    plotter.CountSteps(1);
    visit(y);
  });
}

// The four mirrored pixels of the point (x, y).
void PlotFour(const Plotter& plotter, int64_t cx, int64_t cy, int64_t x, int64_t y,
              RGBA color) {
  plotter.Plot(cx + x, cy + y, color);
  plotter.Plot(cx - 1 - x, cy + y, color);
  plotter.Plot(cx - 1 - x, cy - 1 - y, color);
  plotter.Plot(cx + x, cy - 1 - y, color);
}

// The columns -x - 1 ... x of the rows y and -y - 1.
void PlotRows(const Plotter& plotter, int64_t cx, int64_t cy, int64_t x, int64_t y,
              RGBA color) {
  plotter.PlotRow(cy + y, cx - 1 - x, cx + x, color);
  plotter.PlotRow(cy - 1 - y, cx - 1 - x, cx + x, color);
}

template <typename Int>
void DrawOutline(const Plotter& plotter, int64_t cx, int64_t cy, int64_t a, int64_t b,
                 RGBA color) {
  const Canvas& canvas = plotter.GetCanvas();
  EllipseWalk<Int> walk(a, b);
  ForEachVisibleRow(plotter, cy, b, [&](int64_t y) {
    if (const int64_t x = walk.SteepX(y)) PlotFour(plotter, cx, cy, x, y, color);
  });
  ForEachVisibleMirrorOffset(cx, canvas.left, canvas.right, 0, a, [&](int64_t x) {
    plotter.CountSteps(1);
    if (const int64_t y = walk.FlatY(x)) PlotFour(plotter, cx, cy, x, y, color);
  });
}

// A row may be drawn by both regions, and then it is plotted twice.
template <typename Int>
void DrawFilled(const Plotter& plotter, int64_t cx, int64_t cy, int64_t a, int64_t b,
                RGBA color) {
  EllipseWalk<Int> walk(a, b);
  ForEachVisibleRow(plotter, cy, b, [&](int64_t y) {
    if (const int64_t x = walk.SteepX(y)) PlotRows(plotter, cx, cy, x, y, color);
    if (y > 0) {
      if (const int64_t x = walk.FlatRowEnd(y)) PlotRows(plotter, cx, cy, x, y, color);
    }
  });
}

}  // namespace

void DrawOutlinedEllipse(const Canvas& canvas, int cx, int cy, int rx, int ry, RGBA color,
                         int mode) {
  if (EllipseMisses(canvas, cx, cy, rx, ry)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  if (rx <= kNarrow && ry <= kNarrow) {
    DrawOutline<int64_t>(plotter, cx, cy, rx, ry, color);
  } else {
    DrawOutline<__int128>(plotter, cx, cy, rx, ry, color);
  }
}

void DrawFilledEllipse(const Canvas& canvas, int cx, int cy, int rx, int ry, RGBA color,
                       int mode) {
  if (EllipseMisses(canvas, cx, cy, rx, ry)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  if (rx <= kNarrow && ry <= kNarrow) {
    DrawFilled<int64_t>(plotter, cx, cy, rx, ry, color);
  } else {
    DrawFilled<__int128>(plotter, cx, cy, rx, ry, color);
  }
}
