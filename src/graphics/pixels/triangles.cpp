// Filled and gradient triangles, drawn as two halves of horizontal spans that meet at the
// middle corner's row. A span's right end is exclusive, the rows of the top and bottom corners
// come out empty and the middle row belongs to both halves, so it is plotted twice.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

struct Corner {
  int64_t x, y;
  RGBA color;
};

// One end of the spans of a half: its x on the half's far row and its colour there.
struct SpanEnd {
  int64_t x;
  RGBA color;
};

// The ends of a half ordered left to right; on a tie the first one given is the left end.
std::pair<SpanEnd, SpanEnd> OrderEnds(SpanEnd first, SpanEnd second) {
  if (second.x < first.x) {
    return {second, first};
  }
  return {first, second};
}

// One row of a half: `from` and `to` are the inclusive span before clamping. Its end colours
// are mixed from the apex colour, at distance `t` of `height` rows.
struct Span {
  int64_t y, from, to;
  int64_t t, height;
  RGBA apexColor, fromEndColor, toEndColor;

  RGBA FromColor() const { return MixColors(apexColor, fromEndColor, t, height); }
  RGBA ToColor() const { return MixColors(apexColor, toEndColor, t, height); }
};

// Walks the rows of one half. The apex is the corner the spans narrow to; `ends` are the span
// ends on the row at distance `height` from it; the distance of a row from the apex is
// `direction` * (y - apex.y). Rows run from `firstRow` to `lastRow`, already clipped, and the
// half is skipped when they hold fewer than two rows.
template <typename DrawSpan>
void WalkHalf(const Corner& apex, std::pair<SpanEnd, SpanEnd> ends, int64_t height,
              int64_t direction, int64_t firstRow, int64_t lastRow, DrawSpan&& drawSpan) {
  if (lastRow - firstRow < 1) {
    return;
  }
  const int64_t lo = ends.first.x - apex.x, hi = ends.second.x - apex.x;
  for (int64_t y = firstRow; y <= lastRow; ++y) {
    const int64_t t = direction * (y - apex.y);
    drawSpan(Span{y, apex.x + MulAddDiv(lo, t, 0, height),
                  apex.x - 1 + MulAddDiv(hi, t, height - 1, height), t, height, apex.color,
                  ends.first.color, ends.second.color});
  }
}

// Sorts the corners by y and draws the spans of both halves, upper half first.
template <typename DrawSpan>
void WalkTriangle(const Canvas& canvas, const int x[3], const int y[3], const RGBA colors[3],
                  DrawSpan&& drawSpan) {
  if (BoxMissesClip(canvas, *std::min_element(x, x + 3), *std::min_element(y, y + 3),
                    *std::max_element(x, x + 3), *std::max_element(y, y + 3))) {
    return;
  }
  Corner c[3] = {{x[0], y[0], colors[0]}, {x[1], y[1], colors[1]}, {x[2], y[2], colors[2]}};
  const auto compareAndSwap = [&](int i, int j) {
    if (c[i].y > c[j].y) {
      std::swap(c[i], c[j]);
    }
  };
  compareAndSwap(0, 1);
  compareAndSwap(1, 2);
  compareAndSwap(0, 1);
  const Corner& top = c[0];
  const Corner& middle = c[1];
  const Corner& bottom = c[2];
  // The slope of the long edge, top to bottom, in x per row.
  const float k = bottom.y == top.y
                      ? 0.0f
                      : float(double(bottom.x - top.x) / double(bottom.y - top.y));
  const RGBA longEdgeColor = MixColors(top.color, bottom.color, middle.y - top.y,
                                       bottom.y - top.y);
  if (middle.y != top.y) {
    const int64_t u = bottom.y == middle.y
                          ? bottom.x
                          : TruncToInt(double(k) * double(middle.y - top.y) + double(top.x));
    WalkHalf(top, OrderEnds({middle.x, middle.color}, {u, longEdgeColor}), middle.y - top.y,
             1, std::max<int64_t>(canvas.top, top.y), std::min<int64_t>(canvas.bottom, middle.y),
             drawSpan);
  }
  if (bottom.y != middle.y) {
    const SpanEnd other =
        top.y == middle.y
            ? SpanEnd{top.x, top.color}
            : SpanEnd{TruncToInt(double(k) * double(middle.y - bottom.y) + double(bottom.x)),
                      longEdgeColor};
    WalkHalf(bottom, OrderEnds({middle.x, middle.color}, other), bottom.y - middle.y, -1,
             std::max<int64_t>(canvas.top, middle.y), std::min<int64_t>(canvas.bottom, bottom.y),
             drawSpan);
  }
}

}  // namespace

void DrawFilledTriangle(const Canvas& canvas, const int x[3], const int y[3], RGBA color,
                        int mode) {
  const Plotter plotter(canvas, mode);
  const RGBA colors[3] = {color, color, color};
  WalkTriangle(canvas, x, y, colors,
               [&](const Span& span) { plotter.PlotRow(span.y, span.from, span.to, color); });
}

void DrawGradientTriangle(const Canvas& canvas, const int x[3], const int y[3],
                          const RGBA colors[3], int mode) {
  const Plotter plotter(canvas, mode);
  const ColorOperator apply = ColorOperatorFor(mode);
  WalkTriangle(canvas, x, y, colors, [&](const Span& span) {
    plotter.CountSteps(1);
    const int64_t from = std::max<int64_t>(span.from, canvas.left);
    const int64_t to = std::min<int64_t>(span.to, canvas.right);
    if (from > to) {
      return;
    }
    plotter.CountSteps(uint64_t(to - from + 1));
    const RGBA fromColor = span.FromColor(), toColor = span.ToColor();
    for (int64_t column = from; column <= to; ++column) {
      apply(plotter.At(column, span.y),
            MixColors(fromColor, toColor, column - span.from, span.to - span.from));
    }
  });
}
