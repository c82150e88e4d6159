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
#include <vector>

#include "graphics/pixels/blend.h"
#include "graphics/pixels/blend_kernels.h"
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

// The walk's last column: the largest i with 2i^2 - i < r^2, or 1. That bound,
// (1 + sqrt(8r^2 - 7)) / 4, lies a little below r / sqrt(2) + 1/4.
int64_t LastWalkColumn(int64_t r) {
  const int64_t rr = r * r;
  return LargestFitting(int64_t(double(r) * 0.70710678118654752 + 0.25), 1,
                        [&](int64_t i) { return i == 1 || 2 * i * i - i < rr; });
}

// The reach of a disc's row offsets, one row after the other: row offset v covers the column
// offsets 1 ... reach. While 2v^2 - v < r^2, up to the walk's last column, the reach is the
// walk's row at column v, the largest u with u(u - 1) + v^2 < r^2, which is at least v and
// falls by at most one from row to row. Beyond, it is the largest u with v(v - 1) + u^2 <
// r^2. Each row steps from the one before with integer sums, keeping the slack of its
// inequality, and is worked out afresh only at the first row and where the rim is too steep
// for a few steps.
class DiscEdge {
public:
  DiscEdge(int64_t r, int64_t v) : rr(r * r) {
    if (v == 1) {
      // The walk's first point (1, r), which for radius 1 the inequality would not give.
      this->v = 1;
      reach = r;
      slack = rr - 2 - r * (r - 1);
    } else {
      Afresh(v);
    }
  }

  int64_t Row() const { return v; }
  int64_t Reach() const { return reach; }

  void Next() {
    if (onWalk) {
      // (v + 1)^2 - v^2 = 2v + 1, and u(u - 1) - (u - 1)(u - 2) = 2(u - 1).
      const int64_t before = reach;
      slack -= 2 * v + 1;
      ++v;
      // Without a branch, which the processor could not foresee: -1 when the slack is
      // negative, else 0.
      const int64_t fall = slack >> 63;
      reach += fall;
      slack += fall & (2 * reach);
      if (slack >= 0 && reach >= v) return;
      // Past the walk the pixel (v, v) is not covered, so for any u >= v the other
      // inequality fails too, and the reach steps down from the one before to where it holds.
      onWalk = false;
      reach = before;
      slack = rr - 1 - v * (v - 1) - reach * reach;
    } else {
      // (v + 1)v - v(v - 1) = 2v.
      slack -= 2 * v;
      ++v;
    }
    // u^2 - (u - 1)^2 = 2u - 1.
    for (int step = 0; slack < 0; ++step) {
      if (step == kSteps) {
        Afresh(v);
        return;
      }
      slack += 2 * reach - 1;
      --reach;
    }
  }

private:
  static constexpr int kSteps = 8;

  // Row offset `row`, beyond the first.
  void Afresh(int64_t row) {
    v = row;
    onWalk = 2 * v * v - v < rr;
    if (onWalk) {
      reach = PronicRoot(rr - v * v - 1);
      slack = rr - v * v - 1 - reach * (reach - 1);
    } else {
      reach = std::max<int64_t>(1, FloorSqrt(rr - v * v + v - 1));
      slack = rr - v * (v - 1) - 1 - reach * reach;
    }
  }

  const int64_t rr;
  bool onWalk = true;
  int64_t v = 0, reach = 0;
  // r^2 - 1 minus the left side of the row's inequality, at least 0 (but for radius 1).
  int64_t slack = 0;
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

// The pixel rows of the row offsets of a disc centred at (cx, cy), clipped to the canvas.
class DiscRows {
public:
  DiscRows(const Canvas& canvas, int64_t cx, int64_t cy) : canvas(canvas), cx(cx), cy(cy) {}

  const Canvas& GetCanvas() const { return canvas; }
  int64_t CentreX() const { return cx; }
  int64_t CentreY() const { return cy; }

  // The pixel rows cy - v and cy - 1 + v, where they can be seen; returns their number. For
  // an offset v that ForEachDiscRow visits, the upper row cannot lie below the clipping
  // rectangle nor the lower one above it.
  int Visible(int64_t v, RGBA* rows[2]) const {
    int count = 0;
    if (cy - v >= canvas.top) rows[count++] = Row(cy - v);
    if (cy - 1 + v <= canvas.bottom) rows[count++] = Row(cy - 1 + v);
    return count;
  }

  // Fills the column offsets 1 ... reach of row offset v, on both sides and in both mirrored
  // rows; returns the number of pixels filled.
  uint64_t Fill(int64_t v, int64_t reach, const RowFill& fill) const {
    const int64_t from = std::max<int64_t>(cx - reach, canvas.left);
    const int64_t to = std::min<int64_t>(cx - 1 + reach, canvas.right);
    if (from > to) return 0;
    const int count = int(to - from + 1);
    uint64_t filled = 0;
    if (cy - v >= canvas.top) {
      fill(Row(cy - v) + from, count);
      filled += count;
    }
    if (cy - 1 + v <= canvas.bottom) {
      fill(Row(cy - 1 + v) + from, count);
      filled += count;
    }
    return filled;
  }

private:
  RGBA* Row(int64_t y) const { return canvas.pixels + ptrdiff_t(y) * canvas.pitch; }

  const Canvas canvas;
  const int64_t cx, cy;
};

// Calls row(v, reach) for each row offset v of the disc whose row cy - v or cy - 1 + v can be
// seen, in increasing order; each call returns the steps it took.
template <typename Row>
void ForEachDiscRow(const DiscRows& discRows, int64_t r, Row&& row) {
  const Canvas& canvas = discRows.GetCanvas();
  uint64_t steps = 0;
  ForEachVisibleMirrorRange(discRows.CentreY(), canvas.top, canvas.bottom, 0, r - 1,
                            [&](int64_t from, int64_t to) {
                              DiscEdge edge(r, from + 1);
                              for (;;) {
                                steps += 1 + row(edge.Row(), edge.Reach());
                                if (edge.Row() > to) break;
                                edge.Next();
                              }
                            });
  CountSteps(canvas, steps);
}

// True when the disc's box lies inside the clipping rectangle.
bool DiscFitsCanvas(const Canvas& canvas, int64_t cx, int64_t cy, int64_t r) {
  return cx - r >= canvas.left && cx - 1 + r <= canvas.right && cy - r >= canvas.top &&
         cy - 1 + r <= canvas.bottom;
}

// Small discs, the most common, take their reaches from a table made once.
constexpr int64_t kTabledRadius = 64;

// The reaches of the row offsets 1 ... r of the disc of radius r <= kTabledRadius, as
// DiscEdge finds them.
const uint8_t* TabledReaches(int64_t r) {
  static const std::vector<uint8_t> reaches = [] {
    std::vector<uint8_t> all;
    all.reserve(size_t(kTabledRadius * (kTabledRadius + 1) / 2));
    for (int64_t radius = 1; radius <= kTabledRadius; ++radius) {
      DiscEdge edge(radius, 1);
      for (;;) {
        all.push_back(uint8_t(edge.Reach()));
        if (edge.Row() == radius) break;
        edge.Next();
      }
    }
    return all;
  }();
  return reaches.data() + (r - 1) * r / 2;
}

// The reaches of a tabled disc from row offset 1, in DiscEdge's terms.
class TabledDiscEdge {
public:
  explicit TabledDiscEdge(int64_t r) : reaches(TabledReaches(r)) {}

  int64_t Row() const { return v; }
  int64_t Reach() const { return reaches[v - 1]; }
  void Next() { ++v; }

private:
  const uint8_t* const reaches;
  int64_t v = 1;
};

// The pixel rows cy - v and cy - 1 + v of a disc that fits the canvas, from row offset 1
// outward: the two rows each row offset paints, without clipping.
class WholeDiscRows {
public:
  WholeDiscRows(const Canvas& canvas, int64_t cx, int64_t cy)
      : pitch(canvas.pitch),
        upper(canvas.pixels + ptrdiff_t(cy - 1) * canvas.pitch + cx),
        lower(upper + canvas.pitch) {}

  // The rows' pixels at column offset -reach, the leftmost a row offset of that reach covers.
  RGBA* Upper(int64_t reach) const { return upper - reach; }
  RGBA* Lower(int64_t reach) const { return lower - reach; }

  void Next() {
    upper -= pitch;
    lower += pitch;
  }

private:
  const ptrdiff_t pitch;
  RGBA *upper, *lower;
};

// The rows of a disc that fits the canvas in one colour, as ForEachDiscRow and DiscRows::Fill
// draw them, but without clipping: the fast path of the most common case.
template <typename Edge>
void FillWholeDiscRows(const Canvas& canvas, int64_t cx, int64_t cy, int64_t r, Edge edge,
                       const RowFill& fill) {
  WholeDiscRows rows(canvas, cx, cy);
  uint64_t steps = 0;
  for (;;) {
    const int64_t reach = edge.Reach();
    if (fill.Solid()) {
      FillRowPairSolid(rows.Upper(reach), rows.Lower(reach), int(2 * reach), fill.Paint());
    } else {
      fill(rows.Upper(reach), int(2 * reach));
      fill(rows.Lower(reach), int(2 * reach));
    }
    steps += 1 + 4 * reach;
    if (edge.Row() == r) break;
    edge.Next();
    rows.Next();
  }
  CountSteps(canvas, steps);
}

void FillWholeDisc(const Canvas& canvas, int64_t cx, int64_t cy, int64_t r, const RowFill& fill) {
  if (r <= kTabledRadius) {
    FillWholeDiscRows(canvas, cx, cy, r, TabledDiscEdge(r), fill);
  } else {
    FillWholeDiscRows(canvas, cx, cy, r, DiscEdge(r, 1), fill);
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
uint64_t PaintDiscRow(const DiscRows& discRows, int mode, int64_t v, int64_t first,
                      int64_t last, const Shades& shades) {
  const Canvas& canvas = discRows.GetCanvas();
  const int64_t cx = discRows.CentreX();
  RGBA* rows[2];
  const int rowCount = discRows.Visible(v, rows);
  // The offsets seen on the right (column cx - 1 + u) and on the left (column cx - u). When
  // both sides are seen the clipping rectangle holds the centre, so both start at `first`.
  const int64_t rightFirst = std::max(first, canvas.left + 1 - cx);
  const int64_t rightLast = std::min(last, canvas.right + 1 - cx);
  const int64_t leftFirst = std::max(first, cx - canvas.right);
  const int64_t leftLast = std::min(last, cx - canvas.left);
  const bool right = rightFirst <= rightLast, left = leftFirst <= leftLast;
  if (rowCount == 0 || (!right && !left)) return 0;
  const int64_t from = !left ? rightFirst : !right ? leftFirst : std::min(rightFirst, leftFirst);
  const int64_t to = !left ? rightLast : !right ? leftLast : std::max(rightLast, leftLast);

  RGBA colors[kMaxShadeRun], reversed[kMaxShadeRun];
  for (int64_t runFirst = from; runFirst <= to; runFirst += kMaxShadeRun) {
    const int64_t runLast = std::min(to, runFirst + kMaxShadeRun - 1);
    shades(v * v, runFirst, int(runLast - runFirst + 1), colors);
    const int64_t rightFrom = std::max(runFirst, rightFirst);
    const int64_t rightTo = std::min(runLast, rightLast);
    if (right && rightFrom <= rightTo) {
      for (int i = 0; i < rowCount; ++i) {
        PaintRow(rows[i] + (cx - 1 + rightFrom), colors + (rightFrom - runFirst),
                 int(rightTo - rightFrom + 1), mode);
      }
    }
    const int64_t leftFrom = std::max(runFirst, leftFirst);
    const int64_t leftTo = std::min(runLast, leftLast);
    if (left && leftFrom <= leftTo) {
      const int count = int(leftTo - leftFrom + 1);
      ReverseRow(colors + (leftFrom - runFirst), count, reversed);
      for (int i = 0; i < rowCount; ++i) {
        PaintRow(rows[i] + (cx - leftTo), reversed, count, mode);
      }
    }
  }
  return uint64_t(to - from + 1) * (1 + rowCount);
}

// A tabled disc that fits the canvas, painted with the colours shades(v^2, u, count, out)
// gives. The colours depend only on u^2 + v^2, so those of the quadrant's offsets (u, v) are
// worked out only for u >= v and mirrored across the diagonal into the rows further out; the
// disc covers (u, v) exactly when it covers (v, u), so each row finds the colours left of its
// diagonal already there. Each row offset then paints its two pixel rows whole.
template <typename Shades>
void PaintWholeTabledDisc(const Canvas& canvas, int64_t cx, int64_t cy, int64_t r, int mode,
                          const Shades& shades) {
  RGBA quadrant[kTabledRadius * kTabledRadius];
  RGBA line[2 * kTabledRadius];
  // The colour of column offset u in row offset v.
  const auto at = [&](int64_t v, int64_t u) -> RGBA& { return quadrant[(v - 1) * r + u - 1]; };
  const uint8_t* const reaches = TabledReaches(r);
  WholeDiscRows rows(canvas, cx, cy);
  uint64_t steps = 0;
  for (int64_t v = 1; v <= r; ++v) {
    const int64_t reach = reaches[v - 1];
    if (v <= reach) {
      shades(v * v, v, int(reach - v + 1), &at(v, v));
      for (int64_t u = v + 1; u <= reach; ++u) at(u, v) = at(v, u);
    }
    ReverseRow(&at(v, 1), int(reach), line);
    std::copy_n(&at(v, 1), reach, line + reach);
    PaintRow(rows.Upper(reach), line, int(2 * reach), mode);
    PaintRow(rows.Lower(reach), line, int(2 * reach), mode);
    steps += 1 + 3 * reach;
    rows.Next();
  }
  CountSteps(canvas, steps);
}

}  // namespace

void DrawOutlinedCircle(const Canvas& canvas, int cx, int cy, int r, RGBA color, bool antialias,
                        int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  if (antialias) {
    // The ring of disc pixels whose min(u^2 + v^2, r^2) exceeds (r - 2)^2.
    const int64_t inner = (int64_t(r) - 2) * (r - 2);
    const RingShades shades(r, color);
    const DiscRows discRows(canvas, cx, cy);
    ForEachDiscRow(discRows, r, [&](int64_t v, int64_t reach) {
      return PaintDiscRow(discRows, mode, v, InnerReach(r, v, reach, inner) + 1, reach, shades);
    });
    return;
  }
  const Plotter plotter(canvas, mode);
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
  const RowFill fill(mode, color);
  if (!antialias && DiscFitsCanvas(canvas, cx, cy, r)) {
    FillWholeDisc(canvas, cx, cy, r, fill);
    return;
  }
  const DiscRows discRows(canvas, cx, cy);
  if (!antialias) {
    ForEachDiscRow(discRows, r,
                   [&](int64_t v, int64_t reach) { return discRows.Fill(v, reach, fill); });
    return;
  }
  // Pixels within r - 1 of the centre keep the colour; the rim fades with the distance.
  const int64_t inner = (int64_t(r) - 1) * (r - 1);
  const RimShades rim(r, color);
  ForEachDiscRow(discRows, r, [&](int64_t v, int64_t reach) {
    const int64_t solid = InnerReach(r, v, reach, inner);
    return discRows.Fill(v, solid, fill) + PaintDiscRow(discRows, mode, v, solid + 1, reach, rim);
  });
}

void DrawGradientCircle(const Canvas& canvas, int cx, int cy, int r, RGBA centre, RGBA edge,
                        bool antialias, int mode) {
  if (CircleMisses(canvas, cx, cy, r)) {
    return;
  }
  const GradientShades shades(r, centre, edge, antialias);
  if (r <= kTabledRadius && DiscFitsCanvas(canvas, cx, cy, r)) {
    PaintWholeTabledDisc(canvas, cx, cy, r, mode, shades);
    return;
  }
  const DiscRows discRows(canvas, cx, cy);
  ForEachDiscRow(discRows, r, [&](int64_t v, int64_t reach) {
    return PaintDiscRow(discRows, mode, v, 1, reach, shades);
  });
}
