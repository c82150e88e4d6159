// Points, lines, line series and Bezier curves. Coordinates are widened to 64 bits wherever
// they are moved or subtracted, so that far-away ends cannot overflow. The slopes and the
// running values are stored as single-precision floats; the expressions that use them are
// evaluated in double precision.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

enum class Axis { kX, kY };

// dy / dx (dx != 0) rounded to single precision.
float SlopeOf(int64_t dy, int64_t dx) { return float(double(dy) / double(dx)); }

struct LineEnd {
  int64_t x, y;
};

// Lines and gradient lines draw nothing on a canvas whose right or bottom bound is 0 (one
// pixel wide or high), nor when their box misses the clipping rectangle.
bool LineMayShow(const Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return canvas.right != 0 && canvas.bottom != 0 && !BoxMissesClip(canvas, x1, y1, x2, y2);
}

// Moves the ends of a slanted line onto the clipping rectangle. False when nothing of the
// line is left to draw.
bool ClipSlantedLine(const Canvas& canvas, LineEnd& a, LineEnd& b) {
  const float k = SlopeOf(b.y - a.y, b.x - a.x);
  LineEnd& leftEnd = a.x <= b.x ? a : b;
  LineEnd& rightEnd = a.x <= b.x ? b : a;
  if (leftEnd.x < canvas.left) {
    leftEnd.y -= TruncToInt(double(k) * double(leftEnd.x - canvas.left));
    leftEnd.x = canvas.left;
  }
  if (rightEnd.x > canvas.right) {
    rightEnd.y -= TruncToInt(double(k) * double(rightEnd.x - canvas.right));
    rightEnd.x = canvas.right;
  }
  if (BoxMissesClip(canvas, a.x, a.y, b.x, b.y)) {
    return false;
  }
  const double inverse = 1.0 / double(k);
  LineEnd& topEnd = a.y <= b.y ? a : b;
  LineEnd& bottomEnd = a.y <= b.y ? b : a;
  if (topEnd.y < canvas.top) {
    topEnd.x -= TruncToInt(inverse * double(topEnd.y - canvas.top));
    topEnd.y = canvas.top;
  }
  if (bottomEnd.y > canvas.bottom) {
    bottomEnd.x -= TruncToInt(inverse * double(bottomEnd.y - canvas.bottom));
    bottomEnd.y = canvas.bottom;
  }
  if (BoxMissesClip(canvas, a.x, a.y, b.x, b.y)) {
    return false;
  }
  const auto inside = [&](const LineEnd& end) {
    return end.x >= canvas.left && end.x <= canvas.right && end.y >= canvas.top &&
           end.y <= canvas.bottom;
  };
  return inside(a) && inside(b);
}

// Calls plot(x, y, main axis) for every pixel of the slanted line from (x1, y1) to (x2, y2)
// (x1 != x2, y1 != y2) after clipping, from the first end to the second.
template <typename PlotPixel>
void WalkSlantedLine(const Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     PlotPixel&& plot) {
  LineEnd a{x1, y1}, b{x2, y2};
  if (!ClipSlantedLine(canvas, a, b)) {
    return;
  }
  // The clipped ends may coincide in x (an infinite slope: one column) or in both
  // coordinates (one pixel).
  const bool vertical = a.x == b.x;
  const float slope = vertical ? 0.0f : SlopeOf(b.y - a.y, b.x - a.x);
  const auto round = [](float value) { return TruncToInt(double(value) + 0.5); };
  if (!vertical && std::fabs(slope) < 1) {
    const int64_t direction = b.x >= a.x ? 1 : -1;
    const double step = direction > 0 ? double(slope) : -double(slope);
    float y = float(a.y);
    for (int64_t x = a.x;; x += direction) {
      plot(x, round(y), Axis::kX);
      if (x == b.x) {
        break;
      }
      y = float(y + step);
    }
  } else {
    const int64_t direction = b.y >= a.y ? 1 : -1;
    const double inverse = vertical ? 0.0 : 1.0 / double(slope);
    const double step = direction > 0 ? inverse : -inverse;
    float x = float(a.x);
    for (int64_t y = a.y;; y += direction) {
      plot(round(x), y, Axis::kY);
      if (y == b.y) {
        break;
      }
      x = float(x + step);
    }
  }
}

// The rows, or columns, that a vertical, or horizontal, line covers: its two ends clamped to
// the clipping bounds.
struct ClampedRun {
  int64_t from, to;
};

ClampedRun ClampRun(int64_t a, int64_t b, int64_t low, int64_t high) {
  return {std::clamp(std::min(a, b), low, high), std::clamp(std::max(a, b), low, high)};
}

// One segment of a line series by integer stepping: plots the first point, not the last.
// Steps whose main coordinate lies outside the clipping rectangle are skipped in one go: the
// error term after j steps has the closed form e0 - j * minor + m * major with 0 <= it < major.
void DrawSeriesSegment(const Plotter& plotter, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       RGBA color) {
  const Canvas& canvas = plotter.GetCanvas();
  plotter.CountSteps(1);
  if (BoxMissesClip(canvas, x1, y1, x2, y2)) {
    return;
  }
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const bool xMain = std::abs(dx) >= std::abs(dy);
  const int64_t major = xMain ? std::abs(dx) : std::abs(dy);
  const int64_t minor = xMain ? std::abs(dy) : std::abs(dx);
  const int64_t mainStep = (xMain ? dx : dy) >= 0 ? 1 : -1;
  const int64_t otherStep = (xMain ? dy : dx) >= 0 ? 1 : -1;
  const int64_t mainStart = xMain ? x1 : y1;
  const int64_t otherStart = xMain ? y1 : x1;
  const int64_t low = xMain ? canvas.left : canvas.top;
  const int64_t high = xMain ? canvas.right : canvas.bottom;

  int64_t first = mainStep > 0 ? low - mainStart : mainStart - high;
  int64_t last = mainStep > 0 ? high - mainStart : mainStart - low;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, major - 1);
  if (first > last) {
    return;
  }
  const int64_t initialError = major / 2;
  const __int128 owed = __int128(first) * minor - initialError;
  const __int128 otherMoves = owed > 0 ? (owed + major - 1) / major : 0;
  int64_t error = int64_t(initialError - __int128(first) * minor + otherMoves * major);
  int64_t main = mainStart + mainStep * first;
  int64_t other = int64_t(otherStart + otherStep * otherMoves);
  for (int64_t step = first; step <= last; ++step) {
    if (xMain) {
      plotter.Plot(main, other, color);
    } else {
      plotter.Plot(other, main, color);
    }
    main += mainStep;
    error -= minor;
    if (error < 0) {
      other += otherStep;
      error += major;
    }
  }
}

}  // namespace

void DrawPoint(const Canvas& canvas, int x, int y, RGBA color, int mode) {
  Plotter(canvas, mode).Plot(x, y, color);
}

void DrawPointSeries(const Canvas& canvas, const Point* points, int count, RGBA color,
                     int mode) {
  const Plotter plotter(canvas, mode);
  for (int i = 0; i < count; ++i) {
    plotter.Plot(points[i].x, points[i].y, color);
  }
}

void DrawLine(const Canvas& canvas, int x1, int y1, int x2, int y2, RGBA color, int mode) {
  if (!LineMayShow(canvas, x1, y1, x2, y2)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  if (x1 == x2) {
    const ClampedRun rows = ClampRun(y1, y2, canvas.top, canvas.bottom);
    plotter.PlotColumn(x1, rows.from, rows.to, color);
  } else if (y1 == y2) {
    const ClampedRun columns = ClampRun(x1, x2, canvas.left, canvas.right);
    plotter.PlotRow(y1, columns.from, columns.to, color);
  } else {
    WalkSlantedLine(canvas, x1, y1, x2, y2,
                    [&](int64_t x, int64_t y, Axis) { plotter.Plot(x, y, color); });
  }
}

void DrawGradientLine(const Canvas& canvas, int x1, int y1, int x2, int y2, RGBA color1,
                      RGBA color2, int mode) {
  if (!LineMayShow(canvas, x1, y1, x2, y2)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  // The colour goes by the distance to the second end along the main axis, measured on the
  // ends as given. Clamping the distance only guards against rounding at the clipped ends.
  const int64_t lengthX = std::abs(int64_t(x2) - x1), lengthY = std::abs(int64_t(y2) - y1);
  const auto plot = [&](int64_t x, int64_t y, Axis axis) {
    const int64_t length = axis == Axis::kX ? lengthX : lengthY;
    const int64_t distance = std::min(length, axis == Axis::kX ? std::abs(x - x2)
                                                               : std::abs(y - y2));
    plotter.Plot(x, y, MixColors(color2, color1, distance, length));
  };
  if (x1 == x2) {
    const ClampedRun rows = ClampRun(y1, y2, canvas.top, canvas.bottom);
    for (int64_t y = rows.from; y <= rows.to; ++y) {
      plot(x1, y, Axis::kY);
    }
  } else if (y1 == y2) {
    const ClampedRun columns = ClampRun(x1, x2, canvas.left, canvas.right);
    for (int64_t x = columns.from; x <= columns.to; ++x) {
      plot(x, y1, Axis::kX);
    }
  } else {
    WalkSlantedLine(canvas, x1, y1, x2, y2, plot);
  }
}

void DrawLineSeries(const Canvas& canvas, const Point* points, int count, RGBA color, int type,
                    int mode) {
  const Plotter plotter(canvas, mode);
  const auto segment = [&](int from, int to) {
    DrawSeriesSegment(plotter, points[from].x, points[from].y, points[to].x, points[to].y,
                      color);
  };
  if (type == LINE_STRIP || type == LINE_LOOP) {
    if (type == LINE_LOOP && count > 0) {
      segment(count - 1, 0);
    }
    for (int i = 0; i + 1 < count; ++i) {
      segment(i, i + 1);
    }
  } else {
    for (int i = 0; i + 1 < count; i += 2) {
      segment(i, i + 1);
    }
  }
}

void DrawBezierCurve(const Canvas& canvas, const int x[4], const int y[4], double step,
                     RGBA color, bool cubic, int mode) {
  const int corners = cubic ? 4 : 3;
  const auto [minX, maxX] = std::minmax_element(x, x + corners);
  const auto [minY, maxY] = std::minmax_element(y, y + corners);
  if (BoxMissesClip(canvas, *minX, *minY, *maxX, *maxY)) {
    return;
  }
  if (step <= 0) {
    step = 0.001;
  } else if (step > 1) {
    step = 1;
  } else if (step < kMinimumCurveStep) {
    step = kMinimumCurveStep;
  }
  const Plotter plotter(canvas, mode);
  const auto at = [&](const int* c, double t, double s) {
    const double p0 = c[0], p1 = c[1], p2 = c[2];
    if (cubic) {
      const double p3 = c[3];
      return TruncToInt(p0 * t * t * t + 3 * p1 * t * t * s + 3 * p3 * t * s * s +
                        p2 * s * s * s);
    }
    return TruncToInt(p0 * t * t + 2 * p1 * t * s + p2 * s * s);
  };
  bool havePrevious = false;
  int64_t previousX = 0, previousY = 0;
  for (double t = 1.0; t >= 0; t -= step) {
    plotter.CountSteps(1);
    const double s = 1 - t;
    const int64_t px = at(x, t, s), py = at(y, t, s);
    if (havePrevious && px == previousX && py == previousY) {
      continue;
    }
    plotter.Plot(px, py, color);
    havePrevious = true;
    previousX = px;
    previousY = py;
  }
}
