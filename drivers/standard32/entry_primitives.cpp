// The drawing primitives on the back buffer, all through the pixel library's rasteriser with
// blend mode BLEND: a drawn colour is weighed by its alpha and an opaque colour replaces.
#include <new>
#include <vector>

#include "driver_exports.h"
#include "driver_state.h"

namespace {

constexpr int kMode = BLEND;

// The engine hands point lists over as arrays of pointers; the rasteriser takes the points
// themselves. Null entries are left out; a list that finds no memory gives no points. The
// buffer is kept between calls.
const std::vector<Point>& GatherPoints(Point** points, int length) {
  // The returned reference is to this one buffer, and the next call overwrites it, so a caller
  // must finish drawing before it gathers again.
  static std::vector<Point> gathered;
  gathered.clear();
  if (!points || length <= 0) return gathered;
  try {
    // Room for the full length is taken at once, so push_back below never has to grow the buffer
    // and memory can run out only here, where it is caught.
    gathered.reserve(size_t(length));
  } catch (const std::bad_alloc&) {
    return gathered;
  }
  for (int i = 0; i < length; ++i) {
    // Later points move up over a null entry: A, null, B becomes the two points A, B, so the size
    // of the list, not length, is the count to pass on.
    if (points[i]) gathered.push_back(*points[i]);
  }
  return gathered;
}

}  // namespace

void DrawPoint(int x, int y, RGBA color) {
  // The leading canvas argument selects the rasteriser's function of the same name, so this does
  // not call itself.
  DrawOnScreen([&](const Canvas& canvas) { DrawPoint(canvas, x, y, color, kMode); });
}

void DrawPointSeries(Point** points, int length, RGBA color) {
  const std::vector<Point>& list = GatherPoints(points, length);
  DrawOnScreen([&](const Canvas& canvas) {
    // The list may be empty here, after a null array for instance; the rasteriser then gets a
    // count of 0.
    DrawPointSeries(canvas, list.data(), int(list.size()), color, kMode);
  });
}

void DrawLine(int x[2], int y[2], RGBA color) {
  if (!x || !y) return;
  DrawOnScreen(
      [&](const Canvas& canvas) { DrawLine(canvas, x[0], y[0], x[1], y[1], color, kMode); });
}

void DrawGradientLine(int x[2], int y[2], RGBA colors[2]) {
  // The lambda reads both entries of each array, so a null one has to be turned away before it
  // runs.
  if (!x || !y || !colors) return;
  DrawOnScreen([&](const Canvas& canvas) {
    DrawGradientLine(canvas, x[0], y[0], x[1], y[1], colors[0], colors[1], kMode);
  });
}

void DrawLineSeries(Point** points, int length, RGBA color, int type) {
  const std::vector<Point>& list = GatherPoints(points, length);
  DrawOnScreen([&](const Canvas& canvas) {
    DrawLineSeries(canvas, list.data(), int(list.size()), color, type, kMode);
  });
}

// The array sizes in these parameters are not enforced, since C++ passes plain pointers; the
// caller must supply four entries in x and in y. Only a cubic of exactly 1 asks for the cubic
// curve, so 2 or -1 does not.
void DrawBezierCurve(int x[4], int y[4], double step, RGBA color, int cubic) {
  if (!x || !y) return;
  DrawOnScreen(
      [&](const Canvas& canvas) { DrawBezierCurve(canvas, x, y, step, color, cubic == 1, kMode); });
}

void DrawTriangle(int x[3], int y[3], RGBA color) {
  if (!x || !y) return;
  DrawOnScreen([&](const Canvas& canvas) { DrawFilledTriangle(canvas, x, y, color, kMode); });
}

void DrawGradientTriangle(int x[3], int y[3], RGBA colors[3]) {
  if (!x || !y || !colors) return;
  DrawOnScreen([&](const Canvas& canvas) { DrawGradientTriangle(canvas, x, y, colors, kMode); });
}

// As with cubic above, only an invert of exactly 1 counts as true.
void DrawPolygon(Point** points, int length, int invert, RGBA color) {
  const std::vector<Point>& list = GatherPoints(points, length);
  DrawOnScreen([&](const Canvas& canvas) {
    DrawPolygon(canvas, list.data(), int(list.size()), invert == 1, color, kMode);
  });
}

void DrawOutlinedRectangle(int x, int y, int w, int h, int size, RGBA color) {
  DrawOnScreen(
      [&](const Canvas& canvas) { DrawOutlinedRectangle(canvas, x, y, w, h, size, color, kMode); });
}

// Width and height go on unchecked, even when zero or negative; the one test made on this side is
// that the clipping rectangle is not empty.
void DrawRectangle(int x, int y, int w, int h, RGBA color) {
  DrawOnScreen(
      [&](const Canvas& canvas) { DrawFilledRectangle(canvas, x, y, w, h, color, kMode); });
}

void DrawGradientRectangle(int x, int y, int w, int h, RGBA colors[4]) {
  if (!colors) return;
  DrawOnScreen(
      [&](const Canvas& canvas) { DrawGradientRectangle(canvas, x, y, w, h, colors, kMode); });
}

void DrawOutlinedEllipse(int x, int y, int rx, int ry, RGBA color) {
  DrawOnScreen(
      [&](const Canvas& canvas) { DrawOutlinedEllipse(canvas, x, y, rx, ry, color, kMode); });
}

void DrawFilledEllipse(int x, int y, int rx, int ry, RGBA color) {
  DrawOnScreen(
      [&](const Canvas& canvas) { DrawFilledEllipse(canvas, x, y, rx, ry, color, kMode); });
}

// Any antialias value but 0 turns smoothing on, unlike the flags compared with 1 above.
void DrawOutlinedCircle(int x, int y, int r, RGBA color, int antialias) {
  DrawOnScreen([&](const Canvas& canvas) {
    DrawOutlinedCircle(canvas, x, y, r, color, antialias != 0, kMode);
  });
}

void DrawFilledCircle(int x, int y, int r, RGBA color, int antialias) {
  DrawOnScreen([&](const Canvas& canvas) {
    DrawFilledCircle(canvas, x, y, r, color, antialias != 0, kMode);
  });
}

void DrawGradientCircle(int x, int y, int r, RGBA colors[2], int antialias) {
  // The two colours are read here rather than passed on as an array, so null must be caught first.
  if (!colors) return;
  DrawOnScreen([&](const Canvas& canvas) {
    DrawGradientCircle(canvas, x, y, r, colors[0], colors[1], antialias != 0, kMode);
  });
}
