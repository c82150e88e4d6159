// Outlined, filled and gradient rectangles. A rectangle with no width or no height covers no
// pixel and draws nothing.
#include <algorithm>
#include <cstdint>

#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

// The rectangle (x, y, w, h) with 64-bit edges, inclusive.
struct Box {
  int64_t left, top, right, bottom;
};

Box BoxOf(int x, int y, int w, int h) {
  return {x, y, int64_t(x) + w - 1, int64_t(y) + h - 1};
}

// `box` clipped to the canvas; empty when left > right or top > bottom.
Box ClipBox(const Canvas& canvas, Box box) {
  return {std::max<int64_t>(box.left, canvas.left), std::max<int64_t>(box.top, canvas.top),
          std::min<int64_t>(box.right, canvas.right),
          std::min<int64_t>(box.bottom, canvas.bottom)};
}

bool IsEmpty(const Box& box) { return box.left > box.right || box.top > box.bottom; }

// Plots the columns x1 ... x2 of the rows y1 ... y2, the rows cut to the clipping bounds.
void PlotRows(const Plotter& plotter, int64_t y1, int64_t y2, int64_t x1, int64_t x2,
              RGBA color) {
  const Canvas& canvas = plotter.GetCanvas();
  const int64_t from = std::max<int64_t>(y1, canvas.top);
  const int64_t to = std::min<int64_t>(y2, canvas.bottom);
  for (int64_t y = from; y <= to; ++y) {
    plotter.PlotRow(y, x1, x2, color);
  }
}

}  // namespace

void DrawOutlinedRectangle(const Canvas& canvas, int x, int y, int w, int h, int thickness,
                           RGBA color, int mode) {
  const Box box = BoxOf(x, y, w, h);
  if (w <= 0 || h <= 0 || BoxMissesClip(canvas, box.left, box.top, box.right, box.bottom)) {
    return;
  }
  // Every plot uses the same colour and operator, so the bands may be drawn in any order; a
  // pixel that two bands share still gets the operator once per band.
  const Plotter plotter(canvas, mode);
  const int64_t t = thickness;
  // The top band and its mirror image: row r mirrored is 2y + h - 1 - r.
  PlotRows(plotter, y, y + t - 1, box.left, box.right, color);
  PlotRows(plotter, int64_t(y) + h - t, box.bottom, box.left, box.right, color);
  // The middle rows get the left and the right band.
  PlotRows(plotter, y + t, int64_t(y) + h - t - 1, x, x + t - 1, color);
  PlotRows(plotter, y + t, int64_t(y) + h - t - 1, int64_t(x) + w - t, box.right, color);
}

void DrawFilledRectangle(const Canvas& canvas, int x, int y, int w, int h, RGBA color,
                         int mode) {
  if (w <= 0 || h <= 0) {
    return;
  }
  const Box area = ClipBox(canvas, BoxOf(x, y, w, h));
  if (IsEmpty(area)) {
    return;
  }
  const int count = int(area.right - area.left + 1);
  CountSteps(canvas, uint64_t(area.bottom - area.top + 1) * uint64_t(count + 1));
  const RowFill fill(mode, color);
  for (int64_t row = area.top; row <= area.bottom; ++row) {
    fill(canvas.pixels + ptrdiff_t(row) * canvas.pitch + area.left, count);
  }
}

void DrawGradientRectangle(const Canvas& canvas, int x, int y, int w, int h,
                           const RGBA colors[4], int mode) {
  if (w <= 0 || h <= 0) {
    return;
  }
  const Box area = ClipBox(canvas, BoxOf(x, y, w, h));
  if (IsEmpty(area)) {
    return;
  }
  const RGBA topLeft = colors[0], topRight = colors[1];
  const RGBA bottomRight = colors[2], bottomLeft = colors[3];
  const ColorOperator apply = ColorOperatorFor(mode);
  CountSteps(canvas, uint64_t(area.bottom - area.top + 1) * uint64_t(area.right - area.left + 2));
  for (int64_t row = area.top; row <= area.bottom; ++row) {
    const int64_t dy = row - y;
    const RGBA left = MixColors(topLeft, bottomLeft, dy, h);
    const RGBA right = MixColors(topRight, bottomRight, dy, h);
    RGBA* line = canvas.pixels + ptrdiff_t(row) * canvas.pitch;
    for (int64_t column = area.left; column <= area.right; ++column) {
      apply(line[column], MixColors(left, right, column - x, w));
    }
  }
}
