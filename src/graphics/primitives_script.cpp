/*
 * Each function receives arguments already converted from script, settles defaults and special
 * cases, and passes the shape to the target, which may be a surface or the screen. Point arrays
 * must pass Check before their points are used, because reading them only recorded a fault. A
 * false return ends the call without drawing. A shape skipped for its radius is no error and still
 * ends in Done.
 */
#include "graphics/primitives_script.h"

#include <algorithm>

#include "graphics/pixels/raster.h"

bool PointPrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, RGBA color) {
  // The call is handed over so that the target can decide on the bounds itself; on false the point
  // is not drawn.
  if (!target.CheckPoint(call, x, y)) return false;
  target.DrawPoint(x, y, color);
  return call.Done();
}

bool PointSeriesPrimitive(NativeCall& call, IDrawingTarget& target, PointArray<1>& points,
                          RGBA color) {
  // The prefix depends on both the target and the kind of array. If element 3 of 5 is bad, the
  // list holds three points, and this return keeps them from being drawn.
  if (!points.Check(call, target.PointArrayPrefix(PointArrayUse::kPointSeries))) return false;
  target.DrawPointSeries(points.points, color);
  return call.Done();
}

// Unlike a single point, the end points go to the target without a bounds check here.
bool LinePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2, int y2,
                   RGBA color) {
  target.DrawLine(x1, y1, x2, y2, color);
  return call.Done();
}

bool GradientLinePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2, int y2,
                           RGBA color1, RGBA color2) {
  target.DrawGradientLine(x1, y1, x2, y2, color1, color2);
  return call.Done();
}

// The type is clamped to LINE_MULTIPLE ... LINE_LOOP; a loop of fewer than 3 points is drawn
// as LINE_MULTIPLE, which drops the last point of an odd count.
bool LineSeriesPrimitive(NativeCall& call, IDrawingTarget& target, PointArray<2>& points,
                         RGBA color, std::optional<int> type) {
  if (!points.Check(call, target.PointArrayPrefix(PointArrayUse::kLineSeries))) return false;
  // A reference to the call's own list, so dropping a point below changes that list and copies
  // nothing.
  std::vector<Point>& drawn = points.points;
  // A missing type counts as LINE_MULTIPLE, and values outside the range move to its nearer end
  // instead of failing.
  int kind = std::clamp<int>(type.value_or(LINE_MULTIPLE), LINE_MULTIPLE, LINE_LOOP);
  // Check has ensured at least two points, so a loop that falls back here has exactly two and
  // keeps both in the next step.
  if (kind == LINE_LOOP && drawn.size() < 3) kind = LINE_MULTIPLE;
  // Separate segments use points in pairs: 5 points become 4, giving two segments. An odd count is
  // at least 3 here, so the list never becomes empty.
  if (kind == LINE_MULTIPLE && drawn.size() % 2 != 0) drawn.pop_back();
  target.DrawLineSeries(drawn, color, kind);
  return call.Done();
}

bool BezierCurvePrimitive(NativeCall& call, IDrawingTarget& target, RGBA color, double step, int x1,
                          int y1, int x2, int y2, int x3, int y3, CurveEnd end) {
  // Without a fourth point, end.x and end.y are 0; end.given tells the target whether that last
  // entry counts, so a real point at (0, 0) is not mistaken for a missing one.
  const int x[4] = {x1, x2, x3, end.x}, y[4] = {y1, y2, y3, end.y};
  target.DrawBezierCurve(x, y, step, color, end.given);
  return call.Done();
}

// A negative thickness is 1; an outline thicker than half the height is a filled rectangle.
bool OutlinedRectanglePrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, int w,
                                int h, RGBA color, std::optional<int> thickness) {
  int lines = thickness.value_or(1);
  if (lines < 0) lines = 1;
  // Integer division rounds the limit down: for h = 5 it is 2, so thickness 2 is still an outline
  // and 3 fills. For h = 1 the limit is 0, so even the default thickness of 1 fills.
  if (lines > h / 2) {
    target.DrawFilledRectangle(x, y, w, h, color);
  } else {
    target.DrawOutlinedRectangle(x, y, w, h, lines, color);
  }
  return call.Done();
}

bool FilledRectanglePrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, int w, int h,
                              RGBA color) {
  target.DrawFilledRectangle(x, y, w, h, color);
  return call.Done();
}

bool GradientRectanglePrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, int w,
                                int h, RGBA color1, RGBA color2, RGBA color3, RGBA color4) {
  // The colours keep their argument order; the target assigns them to the corners.
  const RGBA colors[4] = {color1, color2, color3, color4};
  target.DrawGradientRectangle(x, y, w, h, colors);
  return call.Done();
}

bool FilledTrianglePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2,
                             int y2, int x3, int y3, RGBA color) {
  const int x[3] = {x1, x2, x3}, y[3] = {y1, y2, y3};
  target.DrawFilledTriangle(x, y, color);
  return call.Done();
}

bool GradientTrianglePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2,
                               int y2, int x3, int y3, RGBA color1, RGBA color2, RGBA color3) {
  const int x[3] = {x1, x2, x3}, y[3] = {y1, y2, y3};
  // Entry i colours the corner at x[i], y[i], so the three arrays must keep the same order.
  const RGBA colors[3] = {color1, color2, color3};
  target.DrawGradientTriangle(x, y, colors);
  return call.Done();
}

// Only an invert argument of 1 inverts.
bool PolygonPrimitive(NativeCall& call, IDrawingTarget& target, PointArray<3>& points, RGBA color,
                      std::optional<int> invert) {
  if (!points.Check(call, target.PointArrayPrefix(PointArrayUse::kPolygon))) return false;
  // A missing argument counts as 0, and values such as 2 or -1 leave the polygon as it is.
  target.DrawPolygon(points.points, invert.value_or(0) == 1, color);
  return call.Done();
}

// Ellipses are drawn only when both radii are above 0, circles when the radius is 1 or more.

bool OutlinedEllipsePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int rx,
                              int ry, RGBA color) {
  // Both radii must pass: rx = 5 with ry = 0 draws nothing, yet the script call succeeds.
  if (rx > 0 && ry > 0) target.DrawOutlinedEllipse(cx, cy, rx, ry, color);
  return call.Done();
}

bool FilledEllipsePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int rx,
                            int ry, RGBA color) {
  if (rx > 0 && ry > 0) target.DrawFilledEllipse(cx, cy, rx, ry, color);
  return call.Done();
}

bool OutlinedCirclePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int r,
                             RGBA color, std::optional<bool> antialias) {
  // Antialiasing is off unless the script asks for it. A radius of 0 or below skips the drawing
  // without an error.
  if (r >= 1) target.DrawOutlinedCircle(cx, cy, r, color, antialias.value_or(false));
  return call.Done();
}

bool FilledCirclePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int r,
                           RGBA color, std::optional<bool> antialias) {
  if (r >= 1) target.DrawFilledCircle(cx, cy, r, color, antialias.value_or(false));
  return call.Done();
}

bool GradientCirclePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int r,
                             RGBA centre, RGBA edge, std::optional<bool> antialias) {
  // The centre colour goes before the edge colour, in the order of the script arguments; swapping
  // them would turn the gradient inside out.
  if (r >= 1) target.DrawGradientCircle(cx, cy, r, centre, edge, antialias.value_or(false));
  return call.Done();
}
