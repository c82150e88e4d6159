// Polygons by the even-odd rule over every pixel of their box. Instead of testing each pixel
// against every edge, each row turns every edge it crosses into a threshold T such that the
// edge counts for exactly the pixels x <= T; the counts then change only at the thresholds,
// and the row is plotted as spans.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

// For the row y and the edge from `a` to `b`, with y in [min y, max y): the edge counts for a
// pixel x when both ends have an x of at least x, or when x lies left of the edge's crossing,
// taken in extended precision. Both hold exactly for x <= the value returned.
int64_t EdgeThreshold(const Point& a, const Point& b, int64_t y) {
  const long double crossing =
      (long double)(int64_t(b.x) - a.x) * (long double)(y - a.y) /
          (long double)(int64_t(b.y) - a.y) +
      a.x;
  const int64_t leftOfCrossing = int64_t(std::ceil(crossing)) - 1;
  return std::max<int64_t>(std::min(a.x, b.x), leftOfCrossing);
}

}  // namespace

void DrawPolygon(const Canvas& canvas, const Point* points, int count, bool invert, RGBA color,
                 int mode) {
  if (count < 1) {
    return;
  }
  int64_t minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min<int64_t>(minX, points[i].x);
    maxX = std::max<int64_t>(maxX, points[i].x);
    minY = std::min<int64_t>(minY, points[i].y);
    maxY = std::max<int64_t>(maxY, points[i].y);
  }
  if (BoxMissesClip(canvas, minX, minY, maxX, maxY)) {
    return;
  }
  // Pixels outside the clipping rectangle are never plotted, so only the clipped box is
  // visited.
  const int64_t firstColumn = std::max<int64_t>(minX, canvas.left);
  const int64_t lastColumn = std::min<int64_t>(maxX, canvas.right);
  const int64_t firstRow = std::max<int64_t>(minY, canvas.top);
  const int64_t lastRow = std::min<int64_t>(maxY, canvas.bottom);
  const Plotter plotter(canvas, mode);
  std::vector<int64_t> thresholds;
  for (int64_t y = firstRow; y <= lastRow; ++y) {
    plotter.CountSteps(uint64_t(count));
    thresholds.clear();
    for (int i = 0; i < count; ++i) {
      const Point& a = points[i];
      const Point& b = points[i == 0 ? count - 1 : i - 1];
      if (y >= std::min(a.y, b.y) && y < std::max(a.y, b.y)) {
        thresholds.push_back(EdgeThreshold(a, b, y));
      }
    }
    std::sort(thresholds.begin(), thresholds.end());
    // Between thresholds j - 1 and j (exclusive, inclusive) exactly m - j edges count.
    const size_t m = thresholds.size();
    for (size_t j = 0; j <= m; ++j) {
      const bool inside = (m - j) % 2 == 1;
      if (inside == invert) {
        continue;
      }
      const int64_t from = j == 0 ? firstColumn : std::max(firstColumn, thresholds[j - 1] + 1);
      const int64_t to = j == m ? lastColumn : std::min(lastColumn, thresholds[j]);
      if (from <= to) {
        plotter.PlotRow(y, from, to, color);
      }
    }
  }
}
