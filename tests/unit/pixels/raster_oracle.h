#pragma once
// The curves written out plainly, the yardstick for the library's clipped, row-based and
// vector drawing: every pixel goes through the plain blend formula one at a time, the walks
// take every step, and every shade comes from std::sin and std::sqrt as the formulas state
// them. Only the pixels outside the clipping rectangle, which cannot change, are skipped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "graphics/pixels/raster.h"
#include "pixels/reference_blend.h"

namespace oracle {

constexpr double kHalfPi = 1.5707963705062866;  // pi / 2 rounded to single precision

// The pixels a primitive plots inside the clipping rectangle, in order, with repeats, and
// for discs each pixel's squared distance from the centre (u^2 + v^2 of its offsets).
struct Plot {
  int64_t x, y;
  int64_t d2 = 0;
};
using Plots = std::vector<Plot>;

inline bool Contains(const Canvas& canvas, int64_t x, int64_t y) {
  return x >= canvas.left && x <= canvas.right && y >= canvas.top && y <= canvas.bottom;
}

// Whether the box from (left, top) to (right, bottom) lies wholly to one side of the clipping
// rectangle, so that the primitive draws nothing (an ellipse's walk reaches one pixel beyond
// its box).
inline bool BoxMisses(const Canvas& canvas, int64_t left, int64_t top, int64_t right,
                      int64_t bottom) {
  return right < canvas.left || left > canvas.right || bottom < canvas.top ||
         top > canvas.bottom;
}

// Applies the plain operator of `mode` with shade(plot) to every plot in order; a shade of
// nothing leaves the pixel alone.
template <typename Shade>
void Replay(const Canvas& canvas, const Plots& plots, int mode, Shade&& shade) {
  for (const Plot& plot : plots) {
    if (const std::optional<RGBA> color = shade(plot)) {
      RGBA& pixel = canvas.pixels[plot.y * canvas.pitch + plot.x];
      pixel = reference::Color(pixel, *color, mode);
    }
  }
}

inline void Replay(const Canvas& canvas, const Plots& plots, RGBA color, int mode) {
  Replay(canvas, plots, mode, [&](const Plot&) { return std::optional<RGBA>(color); });
}

inline std::optional<RGBA> WithAlpha(RGBA color, double alpha) {
  const double cut = std::trunc(alpha);
  color.alpha = uint8_t(cut < 0 ? 0 : cut > 255 ? 255 : cut);
  return color;
}

// --- Ellipses -----------------------------------------------------------------------------

// The midpoint walk of both regions, every step: point(X, Y) for the outline, or row(X, Y) for
// the rows of a filled ellipse.
template <typename Point, typename Row>
void WalkEllipse(int64_t a, int64_t b, bool filled, Point&& point, Row&& row) {
  using Wide = __int128;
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

inline Plots EllipsePlots(const Canvas& canvas, int cx, int cy, int a, int b, bool filled) {
  Plots plots;
  if (a <= 0 || b <= 0 || BoxMisses(canvas, int64_t(cx) - a, int64_t(cy) - b,
                                     int64_t(cx) + a - 1, int64_t(cy) + b - 1)) {
    return plots;
  }
  const auto plot = [&](int64_t x, int64_t y) {
    if (Contains(canvas, x, y)) plots.push_back({x, y});
  };
  const auto row = [&](int64_t y, int64_t x1, int64_t x2) {
    if (y < canvas.top || y > canvas.bottom) return;
    for (int64_t x = std::max<int64_t>(x1, canvas.left);
         x <= std::min<int64_t>(x2, canvas.right); ++x) {
      plots.push_back({x, y});
    }
  };
  const int64_t x0 = cx, y0 = cy;
  WalkEllipse(
      a, b, filled,
      [&](int64_t x, int64_t y) {
        plot(x0 + x, y0 + y);
        plot(x0 - 1 - x, y0 + y);
        plot(x0 - 1 - x, y0 - 1 - y);
        plot(x0 + x, y0 - 1 - y);
      },
      [&](int64_t x, int64_t y) {
        row(y0 + y, x0 - 1 - x, x0 + x);
        row(y0 - 1 - y, x0 - 1 - x, x0 + x);
      });
  return plots;
}

// --- Circles ------------------------------------------------------------------------------

// The octant walk, every column: column(i, y).
template <typename Column>
void WalkCircle(int64_t r, Column&& column) {
  int64_t i = 1, y = r;
  while (y >= i) {
    column(i, y);
    i += 1;
    if (std::abs((y - 1) * (y - 1) + i * i - r * r) < std::abs(y * y + i * i - r * r)) {
      y -= 1;
    }
  }
}

// The eight pixels of the octant point (i, y), the last four only off the diagonal.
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

inline Plots CirclePlots(const Canvas& canvas, int cx, int cy, int r) {
  Plots plots;
  if (r < 1) return plots;
  WalkCircle(r, [&](int64_t i, int64_t y) {
    ForEachOctantPixel(cx, cy, i, y, [&](int64_t x, int64_t py) {
      if (Contains(canvas, x, py)) plots.push_back({x, py});
    });
  });
  return plots;
}

// A disc's octant points (i, y') run from each walk column's row y(i) down to i, and each
// pixel is at most one of them: the pixel with column offset u (column cx - 1 + u or cx - u)
// and row offset v (row cy - v or cy - 1 + v) is the point (min(u, v), max(u, v)). So every
// pixel the clipping rectangle holds is tested against the rows of the walk.
inline Plots DiscPlots(const Canvas& canvas, int cx, int cy, int r) {
  Plots plots;
  if (r < 1) return plots;
  const auto columnOffset = [&](int64_t x) { return x >= cx ? x - cx + 1 : cx - x; };
  const auto rowOffset = [&](int64_t y) { return y >= cy ? y - cy + 1 : cy - y; };
  std::set<int64_t> offsets;
  for (int64_t x = canvas.left; x <= canvas.right; ++x) offsets.insert(columnOffset(x));
  for (int64_t y = canvas.top; y <= canvas.bottom; ++y) offsets.insert(rowOffset(y));
  const std::vector<int64_t> wanted(offsets.begin(), offsets.end());
  std::map<int64_t, int64_t> walkRows;  // y(i) of the wanted walk columns
  size_t next = 0;
  WalkCircle(r, [&](int64_t i, int64_t y) {
    while (next < wanted.size() && wanted[next] < i) ++next;
    if (next < wanted.size() && wanted[next] == i) walkRows[i] = y;
  });
  for (int64_t y = canvas.top; y <= canvas.bottom; ++y) {
    for (int64_t x = canvas.left; x <= canvas.right; ++x) {
      const int64_t u = columnOffset(x), v = rowOffset(y);
      const auto row = walkRows.find(std::min(u, v));
      if (row != walkRows.end() && std::max(u, v) <= row->second) {
        plots.push_back({x, y, u * u + v * v});
      }
    }
  }
  return plots;
}

// The shades of the circle forms at a disc pixel; nothing where it is not plotted.
struct CircleShades {
  int r;

  std::optional<RGBA> Filled(int64_t d2, RGBA color, bool antialias) const {
    d2 = std::min(d2, int64_t(r) * r);
    if (!antialias || d2 <= (int64_t(r) - 1) * (r - 1)) return color;
    return WithAlpha(color, (r - double(float(std::sqrt(double(d2))))) * color.alpha);
  }

  // The antialiased outline.
  std::optional<RGBA> Ring(int64_t d2, RGBA color) const {
    d2 = std::min(d2, int64_t(r) * r);
    if (d2 <= (int64_t(r) - 2) * (r - 2)) return std::nullopt;
    const double e = 1 - std::fabs(double(float(std::sqrt(double(d2)))) - r + 1);
    return WithAlpha(color, std::sin(std::sin(e * kHalfPi) * kHalfPi) * color.alpha);
  }

  std::optional<RGBA> Gradient(int64_t d2, RGBA centre, RGBA edge, bool antialias) const {
    const float n = float(std::min(std::sqrt(double(d2)), double(r)));
    const float w = float(std::sin((1 - double(n) / r) * kHalfPi));
    const auto channel = [&](int from, int to) {
      return uint8_t(int64_t(to - (to - from) * double(w)));
    };
    RGBA shade{channel(centre.red, edge.red), channel(centre.green, edge.green),
               channel(centre.blue, edge.blue), channel(centre.alpha, edge.alpha)};
    if (antialias && n > r - 1) return WithAlpha(shade, (r - double(n)) * shade.alpha);
    return shade;
  }
};

// --- Bezier curves ------------------------------------------------------------------------

// The curve's points with the step rules, each skipped when it repeats the one before.
inline Plots BezierPlots(const Canvas& canvas, const int x[4], const int y[4], double step,
                         bool cubic) {
  if (step <= 0) {
    step = 0.001;
  } else if (step > 1) {
    step = 1;
  } else if (step < kMinimumCurveStep) {
    step = kMinimumCurveStep;
  }
  const auto at = [&](const int* c, double t, double s) {
    const double value = cubic ? c[0] * t * t * t + 3.0 * c[1] * t * t * s +
                                     3.0 * c[3] * t * s * s + c[2] * s * s * s
                               : c[0] * t * t + 2.0 * c[1] * t * s + c[2] * s * s;
    return int64_t(value);
  };
  Plots plots;
  bool first = true;
  int64_t previousX = 0, previousY = 0;
  for (double t = 1.0; t >= 0; t -= step) {
    const int64_t px = at(x, t, 1 - t), py = at(y, t, 1 - t);
    if (!first && px == previousX && py == previousY) continue;
    if (Contains(canvas, px, py)) plots.push_back({px, py});
    first = false;
    previousX = px;
    previousY = py;
  }
  return plots;
}

}  // namespace oracle
