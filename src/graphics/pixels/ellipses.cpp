// Ellipses by a midpoint walk over the two regions of a quadrant, and circles by a walk over
// one octant. Both are centred between pixels: the quadrant of (X, Y) maps to the pixels
// right of and below the centre at (cx + X, cy + Y) and mirrors to cx - 1 - X and cy - 1 - Y.
// Single-precision values are stored as floats; the expressions that use them are evaluated
// in double precision.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

// Ellipse terms grow with the cube of the radii, beyond 64 bits for the largest radii.
using Wide = __int128;

// Calls point(X, Y) for the outline, or row(X, Y) for the rows of a filled ellipse, in the
// order of the walk: first the region where the outline is steep, then the flat one.
template <typename PlotPoint, typename PlotRows>
void WalkEllipse(int64_t a, int64_t b, bool filled, PlotPoint&& point, PlotRows&& row) {
  const Wide aa2 = 2 * Wide(a) * a, bb2 = 2 * Wide(b) * b;
  {
    int64_t x = a, y = 0;
    Wide xChange = Wide(b) * b * (1 - 2 * a), yChange = Wide(a) * a, error = 0;
    Wide stopX = bb2 * a, stopY = 0;
    while (stopX >= stopY) {
      if (filled) {
        row(x, y);
      } else {
        point(x, y);
      }
      y += 1;
      stopY += aa2;
      if (2 * (error + yChange) + xChange > 0) {
        x -= 1;
        stopX -= bb2;
        error += yChange + xChange;
        xChange += bb2;
      } else {
        error += yChange;
      }
      yChange += aa2;
    }
  }
  int64_t x = 0, y = b;
  Wide xChange = Wide(b) * b, yChange = Wide(a) * a * (1 - 2 * b), error = 0;
  Wide stopX = 0, stopY = aa2 * b;
  if (!filled) {
    while (stopX <= stopY) {
      point(x, y);
      x += 1;
      stopX += bb2;
      error += xChange;
      xChange += bb2;
      if (2 * error + yChange > 0) {
        y -= 1;
        stopY -= aa2;
        error += yChange;
        yChange += aa2;
      }
    }
    return;
  }
  while (stopY >= stopX) {
    error += xChange;
    x += 1;
    if (2 * error + yChange > 0) {
      row(x, y);
      y -= 1;
      stopY -= aa2;
      error += yChange;
      yChange += aa2;
    }
    stopX += bb2;
    xChange += bb2;
  }
}

bool EllipseMisses(const Canvas& canvas, int64_t cx, int64_t cy, int64_t a, int64_t b) {
  return a <= 0 || b <= 0 || BoxMissesClip(canvas, cx - a, cy - b, cx + a - 1, cy + b - 1);
}

void DrawEllipse(const Canvas& canvas, int64_t cx, int64_t cy, int64_t a, int64_t b,
                 RGBA color, int mode, bool filled) {
  if (EllipseMisses(canvas, cx, cy, a, b)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  WalkEllipse(
      a, b, filled,
      [&](int64_t x, int64_t y) {
        plotter.Plot(cx + x, cy + y, color);
        plotter.Plot(cx - 1 - x, cy + y, color);
        plotter.Plot(cx - 1 - x, cy - 1 - y, color);
        plotter.Plot(cx + x, cy - 1 - y, color);
      },
      [&](int64_t x, int64_t y) {
        plotter.PlotRow(cy + y, cx - 1 - x, cx + x, color);
        plotter.PlotRow(cy - 1 - y, cx - 1 - x, cx + x, color);
      });
}

// --- Circles ----------------------------------------------------------------------------

constexpr double kHalfPi = 1.5707963705062866;  // pi / 2 rounded to single precision

// Calls column(i, y) for each column of the octant walk of a circle of radius r >= 1.
template <typename Column>
void WalkCircle(int64_t r, Column&& column) {
  const int64_t rr = r * r;
  int64_t i = 1, y = r;
  while (y >= i) {
    column(i, y);
    i += 1;
    const int64_t lower = (y - 1) * (y - 1) + i * i - rr;
    const int64_t current = y * y + i * i - rr;
    if (std::abs(lower) < std::abs(current)) {
      y -= 1;
    }
  }
}

// The eight pixels of the octant point (i, y); the last four only off the diagonal.
template <typename PlotPixel>
void ForEachOctantPixel(int64_t cx, int64_t cy, int64_t i, int64_t y, PlotPixel&& plot) {
  plot(cx - 1 + i, cy - y);
  plot(cx - i, cy - y);
  plot(cx - 1 + i, cy - 1 + y);
  plot(cx - i, cy - 1 + y);
  if (i != y) {
    plot(cx - 1 + y, cy - i);
    plot(cx - y, cy - i);
    plot(cx - 1 + y, cy - 1 + i);
    plot(cx - y, cy - 1 + i);
  }
}

bool CircleMisses(const Canvas& canvas, int64_t cx, int64_t cy, int64_t r) {
  return r < 1 || BoxMissesClip(canvas, cx - r, cy - r, cx + r - 1, cy + r - 1);
}

// sqrt(d2) rounded to single precision.
float SingleRoot(int64_t d2) { return float(std::sqrt(double(d2))); }

RGBA WithAlpha(RGBA color, double alpha) {
  color.alpha = uint8_t(std::clamp<int64_t>(TruncToInt(alpha), 0, 255));
  return color;
}

// The rows of column i whose eight octant pixels can meet the clipping rectangle: two of
// them move with the row vertically, at x = cx - 1 + i and cx - i, and two horizontally, at
// y = cy - i and cy - 1 + i. Up to four ranges, inclusive; empty ones have first > last.
struct RowRange {
  int64_t first, last;
};
int VisibleRows(const Canvas& canvas, int64_t cx, int64_t cy, int64_t i, RowRange ranges[4]) {
  const auto within = [](int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; };
  int count = 0;
  if (within(cx - 1 + i, canvas.left, canvas.right) || within(cx - i, canvas.left, canvas.right)) {
    ranges[count++] = {cy - canvas.bottom, cy - canvas.top};           // y = cy - row
    ranges[count++] = {canvas.top + 1 - cy, canvas.bottom + 1 - cy};   // y = cy - 1 + row
  }
  if (within(cy - i, canvas.top, canvas.bottom) || within(cy - 1 + i, canvas.top, canvas.bottom)) {
    ranges[count++] = {canvas.left + 1 - cx, canvas.right + 1 - cx};   // x = cx - 1 + row
    ranges[count++] = {cx - canvas.right, cx - canvas.left};           // x = cx - row
  }
  return count;
}

// Calls plot(i, y') for every octant point of a filled circle: each column from its walk
// row down to the diagonal. Rows whose pixels all lie outside the clipping rectangle are
// skipped (they would plot nothing), so a huge disc costs only what can be seen.
template <typename PlotPoint>
void ForEachDiscPoint(const Canvas& canvas, int64_t cx, int64_t cy, int64_t r,
                      PlotPoint&& plot) {
  WalkCircle(r, [&](int64_t i, int64_t y) {
    RowRange ranges[4];
    const int count = VisibleRows(canvas, cx, cy, i, ranges);
    // Downward from y, as the walk plots, visiting each visible row once.
    int64_t row = y;
    while (row >= i) {
      int64_t top = INT64_MIN;  // the highest visible row at or below `row`
      for (int k = 0; k < count; ++k) {
        if (ranges[k].first <= ranges[k].last && ranges[k].first <= row) {
          top = std::max(top, std::min(row, ranges[k].last));
        }
      }
      if (top < i) return;
      row = top;
      plot(i, row);
      --row;
    }
  });
}

}  // namespace

void DrawOutlinedEllipse(const Canvas& canvas, int cx, int cy, int rx, int ry, RGBA color,
                         int mode) {
  DrawEllipse(canvas, cx, cy, rx, ry, color, mode, false);
}

void DrawFilledEllipse(const Canvas& canvas, int cx, int cy, int rx, int ry, RGBA color,
                       int mode) {
  DrawEllipse(canvas, cx, cy, rx, ry, color, mode, true);
}

void DrawOutlinedCircle(const Canvas& canvas, int cx, int cy, int r, RGBA color, bool antialias,
                        int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  if (!antialias) {
    WalkCircle(r, [&](int64_t i, int64_t y) {
      ForEachOctantPixel(cx, cy, i, y, [&](int64_t px, int64_t py) {
        plotter.Plot(px, py, color);
      });
    });
    return;
  }
  const int64_t rr = int64_t(r) * r, inner = (int64_t(r) - 2) * (r - 2);
  ForEachDiscPoint(canvas, cx, cy, r, [&](int64_t i, int64_t y) {
    const int64_t d2 = std::min(y * y + i * i, rr);
    if (d2 <= inner) {
      return;
    }
    const double e = 1 - std::fabs(double(SingleRoot(d2)) - r + 1);
    const RGBA shade = WithAlpha(color, std::sin(std::sin(e * kHalfPi) * kHalfPi) * color.alpha);
    ForEachOctantPixel(cx, cy, i, y, [&](int64_t px, int64_t py) {
      plotter.Plot(px, py, shade);
    });
  });
}

void DrawFilledCircle(const Canvas& canvas, int cx, int cy, int r, RGBA color, bool antialias,
                      int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  if (!antialias) {
    // One colour: the octant columns are plotted as runs. Column i covers the rows i ... y
    // of the four vertical runs and, off the diagonal, the columns i + 1 ... y of the four
    // horizontal ones.
    WalkCircle(r, [&](int64_t i, int64_t y) {
      plotter.PlotColumn(cx - 1 + i, cy - y, cy - i, color);
      plotter.PlotColumn(cx - i, cy - y, cy - i, color);
      plotter.PlotColumn(cx - 1 + i, cy - 1 + i, cy - 1 + y, color);
      plotter.PlotColumn(cx - i, cy - 1 + i, cy - 1 + y, color);
      plotter.PlotRow(cy - i, cx + i, cx - 1 + y, color);
      plotter.PlotRow(cy - i, cx - y, cx - i - 1, color);
      plotter.PlotRow(cy - 1 + i, cx + i, cx - 1 + y, color);
      plotter.PlotRow(cy - 1 + i, cx - y, cx - i - 1, color);
    });
    return;
  }
  const int64_t rr = int64_t(r) * r, inner = (int64_t(r) - 1) * (r - 1);
  ForEachDiscPoint(canvas, cx, cy, r, [&](int64_t i, int64_t y) {
    const int64_t d2 = std::min(y * y + i * i, rr);
    const RGBA shade =
        d2 > inner ? WithAlpha(color, (r - double(SingleRoot(d2))) * color.alpha) : color;
    ForEachOctantPixel(cx, cy, i, y, [&](int64_t px, int64_t py) {
      plotter.Plot(px, py, shade);
    });
  });
}

void DrawGradientCircle(const Canvas& canvas, int cx, int cy, int r, RGBA centre, RGBA edge,
                        bool antialias, int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  ForEachDiscPoint(canvas, cx, cy, r, [&](int64_t i, int64_t y) {
    const float n = float(std::min(std::sqrt(double(y * y + i * i)), double(r)));
    const float w = float(std::sin((1 - double(n) / r) * kHalfPi));
    const auto channel = [&](int from, int to) {
      return uint8_t(TruncToInt(to - (to - from) * double(w)));
    };
    RGBA shade{channel(centre.red, edge.red), channel(centre.green, edge.green),
               channel(centre.blue, edge.blue), channel(centre.alpha, edge.alpha)};
    if (antialias && n > r - 1) {
      shade = WithAlpha(shade, (r - double(n)) * shade.alpha);
    }
    ForEachOctantPixel(cx, cy, i, y, [&](int64_t px, int64_t py) {
      plotter.Plot(px, py, shade);
    });
  });
}
