// Circles, by the closed form of their octant walk. The walk of radius r visits the columns
// i = 1, 2, ... and keeps a row y, starting at r, that falls by one whenever that brings
// y^2 + i^2 closer to r^2. In the octant the circle falls by at most one row per column, so
// the walk's y is always the row that brings y^2 + i^2 closest to r^2: the largest y with
// y(y - 1) < r^2 - i^2; and the walk goes on while that y is at least i, which is while
// 2i^2 - i < r^2. Only the first column, (1, r), is taken as it stands: for radius 1 the rule
// would not give it.
//
// A point (i, y) is drawn at the column offsets i and the row offsets y from a centre between
// pixels, and mirrored: offset u to the right is column cx - 1 + u, to the left cx - u; offset
// v upward is row cy - v, downward cy - 1 + v. Each primitive visits only the offsets whose
// columns or rows can be seen, so its work is bounded by the clipping rectangle.
//
// The disc, every walk point (i, y') with i <= y' <= y(i), covers each pixel once: the pixel
// at offsets (u, v) is covered when M(M - 1) + m^2 < r^2, M and m the larger and the smaller
// offset. So each row offset v covers the column offsets 1 ... reach(v), and the discs are
// drawn as rows. The shades of the antialiased and gradient forms depend only on u^2 + v^2.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/pixels/blend.h"
#include "graphics/pixels/disc_shades.h"
#include "graphics/pixels/integer_roots.h"
#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

// The walk's rows y(i) for columns asked for in increasing order: each starts from the row
// before, as the walk itself does, and takes the closed form only after a gap.
class WalkRows {
public:
  explicit WalkRows(int64_t r) : r(r), rr(r * r) {}

  // The walk's row at column i (1 <= i <= r), or 0 when the walk does not visit it.
  int64_t At(int64_t i) {
    if (i == 1) return row = r;
    if (2 * i * i - i >= rr) return 0;
    const int64_t limit = rr - i * i - 1;
    row = StepDownToFitting(row, 1, [&](int64_t y) { return y * (y - 1) <= limit; });
    if (row < 0) row = PronicRoot(limit);
    return row;
  }

private:
  int64_t r, rr;
  int64_t row = -1;
};

// The walk's last column: the largest i with 2i^2 - i < r^2, or 1.
int64_t LastWalkColumn(int64_t r) {
  const int64_t rr = r * r;
  return LargestFitting(int64_t((1 + std::sqrt(8.0 * double(rr) - 7)) / 4), 1,
                        [&](int64_t i) { return i == 1 || 2 * i * i - i < rr; });
}

// The reach of each row offset of a disc, for rows asked for in increasing order: its column
// offsets 1 ... reach are covered. Each starts from the reach before and takes the closed
// form only after a gap.
class DiscReaches {
public:
  explicit DiscReaches(int64_t r) : rr(r * r), walkRows(r) {}

  int64_t At(int64_t v) {
    reach = StepDownToFitting(reach, 1, [&](int64_t u) { return Covers(u, v); });
    if (reach < 0) {
      // Row offset v reaches past the diagonal where the walk visits column v.
      const int64_t walkRow = walkRows.At(v);
      reach = walkRow > 0 ? walkRow : FloorSqrt(rr - v * v + v - 1);
    }
    return reach;
  }

private:
  // The disc covers the pixel at offsets (u, v) when M(M - 1) + m^2 < r^2; the walk's first
  // point (1, 1) also for radius 1.
  bool Covers(int64_t u, int64_t v) const {
    const int64_t larger = std::max(u, v), smaller = std::min(u, v);
    return larger * (larger - 1) + smaller * smaller < rr || larger == 1;
  }

  int64_t rr;
  WalkRows walkRows;
  int64_t reach = -1;
};

// The largest column offset u <= reach of row offset v whose min(u^2 + v^2, r^2) is at most
// `limit2`; 0 when there is none.
int64_t InnerReach(int64_t r, int64_t v, int64_t reach, int64_t limit2) {
  if (r * r <= limit2) return reach;
  return limit2 < v * v ? 0 : std::min(reach, FloorSqrt(limit2 - v * v));
}

bool CircleMisses(const Canvas& canvas, int64_t cx, int64_t cy, int64_t r) {
  return r < 1 || BoxMissesClip(canvas, cx - r, cy - r, cx + r - 1, cy + r - 1);
}

// Calls row(v, reach) for each row offset v of the disc whose row cy - v or cy - 1 + v can be
// seen, in increasing order.
template <typename Row>
void ForEachDiscRow(const Plotter& plotter, int64_t cy, int64_t r, Row&& row) {
  const Canvas& canvas = plotter.GetCanvas();
  DiscReaches reaches(r);
  ForEachVisibleMirrorOffset(cy, canvas.top, canvas.bottom, 0, r - 1, [&](int64_t k) {
    plotter.CountSteps(1);
    row(k + 1, reaches.At(k + 1));
  });
}

// The pixel rows cy - v and cy - 1 + v, where they can be seen; returns their number. For an
// offset v that ForEachDiscRow visits, the upper row cannot lie below the clipping
// rectangle nor the lower one above it.
inline int VisibleDiscRows(const Canvas& canvas, int64_t cy, int64_t v, RGBA* rows[2]) {
  int count = 0;
  if (cy - v >= canvas.top) {
    rows[count++] = canvas.pixels + ptrdiff_t(cy - v) * canvas.pitch;
  }
  if (cy - 1 + v <= canvas.bottom) {
    rows[count++] = canvas.pixels + ptrdiff_t(cy - 1 + v) * canvas.pitch;
  }
  return count;
}

// Plots the column offsets 1 ... reach of row offset v in one colour, on both sides and in
// both mirrored rows.
inline void PlotDiscRow(const Plotter& plotter, int64_t cx, int64_t cy, int64_t v,
                        int64_t reach, RGBA color) {
  const Canvas& canvas = plotter.GetCanvas();
  const int64_t from = std::max<int64_t>(cx - reach, canvas.left);
  const int64_t to = std::min<int64_t>(cx - 1 + reach, canvas.right);
  RGBA* rows[2];
  const int rowCount = VisibleDiscRows(canvas, cy, v, rows);
  if (from > to || rowCount == 0) return;
  plotter.CountSteps(uint64_t(to - from + 1) * rowCount);
  for (int i = 0; i < rowCount; ++i) {
    FillRow(rows[i] + from, int(to - from + 1), color, plotter.Mode());
  }
}

// to[j] = from[count - 1 - j] for j < count, four pixels at a time.
inline void ReverseRow(const RGBA* from, int count, RGBA* to) {
  int j = 0;
  for (; j + 4 <= count; j += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + count - 4 - j));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j), _mm_shuffle_epi32(four, 0x1B));
  }
  for (; j < count; ++j) {
    to[j] = from[count - 1 - j];
  }
}

// Paints the column offsets first ... last of row offset v, on both sides and in both
// mirrored rows, with the colours shades(v^2, u, count, out) gives. The colours of the
// offsets that can be seen are computed once, in runs, for all four places.
template <typename Shades>
void PaintDiscRow(const Plotter& plotter, int64_t cx, int64_t cy, int64_t v, int64_t first,
                  int64_t last, const Shades& shades) {
  const Canvas& canvas = plotter.GetCanvas();
  RGBA* rows[2];
  const int rowCount = VisibleDiscRows(canvas, cy, v, rows);
  // The offsets seen on the right (column cx - 1 + u) and on the left (column cx - u). When
  // both sides are seen the clipping rectangle holds the centre, so both start at `first`.
  const int64_t rightFirst = std::max(first, canvas.left + 1 - cx);
  const int64_t rightLast = std::min(last, canvas.right + 1 - cx);
  const int64_t leftFirst = std::max(first, cx - canvas.right);
  const int64_t leftLast = std::min(last, cx - canvas.left);
  const bool right = rightFirst <= rightLast, left = leftFirst <= leftLast;
  if (rowCount == 0 || (!right && !left)) return;
  const int64_t from = !left ? rightFirst : !right ? leftFirst : std::min(rightFirst, leftFirst);
  const int64_t to = !left ? rightLast : !right ? leftLast : std::max(rightLast, leftLast);

  RGBA colors[kMaxShadeRun], reversed[kMaxShadeRun];
  for (int64_t runFirst = from; runFirst <= to; runFirst += kMaxShadeRun) {
    const int64_t runLast = std::min(to, runFirst + kMaxShadeRun - 1);
    plotter.CountSteps(uint64_t(runLast - runFirst + 1) * (1 + rowCount));
    shades(v * v, runFirst, int(runLast - runFirst + 1), colors);
    const int64_t rightFrom = std::max(runFirst, rightFirst);
    const int64_t rightTo = std::min(runLast, rightLast);
    if (right && rightFrom <= rightTo) {
      for (int i = 0; i < rowCount; ++i) {
        PaintRow(rows[i] + (cx - 1 + rightFrom), colors + (rightFrom - runFirst),
                 int(rightTo - rightFrom + 1), plotter.Mode());
      }
    }
    const int64_t leftFrom = std::max(runFirst, leftFirst);
    const int64_t leftTo = std::min(runLast, leftLast);
    if (left && leftFrom <= leftTo) {
      const int count = int(leftTo - leftFrom + 1);
      ReverseRow(colors + (leftFrom - runFirst), count, reversed);
      for (int i = 0; i < rowCount; ++i) {
        PaintRow(rows[i] + (cx - leftTo), reversed, count, plotter.Mode());
      }
    }
  }
}

}  // namespace

void DrawOutlinedCircle(const Canvas& canvas, int cx, int cy, int r, RGBA color, bool antialias,
                        int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  if (antialias) {
    // The ring of disc pixels whose min(u^2 + v^2, r^2) exceeds (r - 2)^2.
    const int64_t inner = (int64_t(r) - 2) * (r - 2);
    const RingShades shades(r, color);
    ForEachDiscRow(plotter, cy, r, [&](int64_t v, int64_t reach) {
      PaintDiscRow(plotter, cx, cy, v, InnerReach(r, v, reach, inner) + 1, reach, shades);
    });
    return;
  }
  // The point (i, y(i)) of each walk column that can be seen: first its four pixels in the
  // columns of offset i, then, off the diagonal, its four in the rows of offset i.
  WalkRows columns(r), rows(r);
  const int64_t last = LastWalkColumn(r) - 1;
  ForEachVisibleMirrorOffset(cx, canvas.left, canvas.right, 0, last, [&](int64_t k) {
    plotter.CountSteps(1);
    const int64_t i = k + 1, y = columns.At(i);
    if (y == 0) return;
    plotter.Plot(cx - 1 + i, cy - y, color);
    plotter.Plot(cx - i, cy - y, color);
    plotter.Plot(cx - 1 + i, cy - 1 + y, color);
    plotter.Plot(cx - i, cy - 1 + y, color);
  });
  ForEachVisibleMirrorOffset(cy, canvas.top, canvas.bottom, 0, last, [&](int64_t k) {
    plotter.CountSteps(1);
    const int64_t i = k + 1, y = rows.At(i);
    if (y == 0 || y == i) return;
    plotter.Plot(cx - 1 + y, cy - i, color);
    plotter.Plot(cx - y, cy - i, color);
    plotter.Plot(cx - 1 + y, cy - 1 + i, color);
    plotter.Plot(cx - y, cy - 1 + i, color);
  });
}

void DrawFilledCircle(const Canvas& canvas, int cx, int cy, int r, RGBA color, bool antialias,
                      int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  if (!antialias) {
    ForEachDiscRow(plotter, cy, r, [&](int64_t v, int64_t reach) {
      PlotDiscRow(plotter, cx, cy, v, reach, color);
    });
    return;
  }
  // Pixels within r - 1 of the centre keep the colour; the rim fades with the distance.
  const int64_t inner = (int64_t(r) - 1) * (r - 1);
  const RimShades rim(r, color);
  ForEachDiscRow(plotter, cy, r, [&](int64_t v, int64_t reach) {
    const int64_t solid = InnerReach(r, v, reach, inner);
    PlotDiscRow(plotter, cx, cy, v, solid, color);
    PaintDiscRow(plotter, cx, cy, v, solid + 1, reach, rim);
  });
}

void DrawGradientCircle(const Canvas& canvas, int cx, int cy, int r, RGBA centre, RGBA edge,
                        bool antialias, int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  const Plotter plotter(canvas, mode);
  const GradientShades shades(r, centre, edge, antialias);
  ForEachDiscRow(plotter, cy, r, [&](int64_t v, int64_t reach) {
    PaintDiscRow(plotter, cx, cy, v, 1, reach, shades);
  });
}
