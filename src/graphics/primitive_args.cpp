#include "graphics/primitive_args.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <js/Array.h>
#include <js/PropertyAndElement.h>

#include "graphics/color_script.h"
#include "graphics/pixels/raster.h"
#include "graphics/surface.h"
#include "script/binding.h"

namespace {

// Arguments first, first + 1, ... as integers.
bool IntArgs(NativeCall& call, unsigned first, std::initializer_list<int*> values) {
  for (int* value : values) {
    if (!call.Int(first++, *value)) return false;
  }
  return true;
}

bool ColorArgs(NativeCall& call, unsigned first, std::initializer_list<RGBA*> colors) {
  for (RGBA* color : colors) {
    if (!ColorArg(call, first++, *color)) return false;
  }
  return true;
}

// The frame of every primitive: the count check, then nothing more while the target is not
// drawing; otherwise `body` converts, checks and draws, giving false once it has reported.
template <typename Body>
bool RunPrimitive(NativeCall& call, IDrawingTarget& target, unsigned required, Body body) {
  if (!call.Require(required)) return false;
  if (!target.IsDrawing()) return call.Done();
  return body() && call.Done();
}

// One element of a point array: an object whose x and y are defined.
enum class PointRead { Ok, Invalid, Reported };

PointRead ReadPoint(JSContext* cx, JS::HandleObject array, uint32_t index, Point& point) {
  JS::RootedValue element(cx);
  if (!JS_GetElement(cx, array, index, &element) || !element.isObject()) {
    return PointRead::Invalid;
  }
  JS::RootedObject object(cx, &element.toObject());
  JS::RootedValue x(cx), y(cx);
  if (!JS_GetProperty(cx, object, "x", &x) || !JS_GetProperty(cx, object, "y", &y) ||
      x.isUndefined() || y.isUndefined()) {
    return PointRead::Invalid;
  }
  point.x = ArgInt(cx, x);
  point.y = ArgInt(cx, y);
  return IsStopRequested(cx) ? PointRead::Reported : PointRead::Ok;
}

int ToCoordinate(long long value) {
  return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

// The points of `array`, at least `minimum` of them, reported with `arrayPrefix`.
bool ReadPointArray(NativeCall& call, JS::HandleObject array, unsigned minimum,
                    const char* arrayPrefix, std::vector<Point>& points) {
  uint32_t length = 0;
  if (!JS::GetArrayLength(call.cx, array, &length) || length < minimum) {
    return call.FailF("%sNot enough points in array", arrayPrefix);
  }
  points.clear();
  for (uint32_t i = 0; i < length; ++i) {
    Point point;
    switch (ReadPoint(call.cx, array, i, point)) {
      case PointRead::Ok: points.push_back(point); break;
      case PointRead::Invalid:
        return call.FailF("%sInvalid object at array index %d", arrayPrefix, int(i));
      case PointRead::Reported: return false;
    }
  }
  return true;
}

}  // namespace

bool PointPrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 3, [&] {
    int x, y;
    RGBA color;
    if (!IntArgs(call, 0, {&x, &y}) || !ColorArg(call, 2, color) ||
        !target.CheckPoint(call, x, y)) {
      return false;
    }
    target.DrawPoint(x, y, color);
    return true;
  });
}

bool PointSeriesPrimitive(NativeCall& call, IDrawingTarget& target, const char* arrayPrefix) {
  return RunPrimitive(call, target, 2, [&] {
    JS::RootedObject array(call.cx);
    RGBA color;
    std::vector<Point> points;
    if (!call.Array(0, &array) || !ColorArg(call, 1, color) ||
        !ReadPointArray(call, array, 1, arrayPrefix, points)) {
      return false;
    }
    target.DrawPointSeries(points, color);
    return true;
  });
}

bool LinePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 5, [&] {
    int x1, y1, x2, y2;
    RGBA color;
    if (!IntArgs(call, 0, {&x1, &y1, &x2, &y2}) || !ColorArg(call, 4, color)) return false;
    target.DrawLine(x1, y1, x2, y2, color);
    return true;
  });
}

bool GradientLinePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 6, [&] {
    int x1, y1, x2, y2;
    RGBA color1, color2;
    if (!IntArgs(call, 0, {&x1, &y1, &x2, &y2}) || !ColorArgs(call, 4, {&color1, &color2})) {
      return false;
    }
    target.DrawGradientLine(x1, y1, x2, y2, color1, color2);
    return true;
  });
}

bool LineSeriesPrimitive(NativeCall& call, IDrawingTarget& target, const char* arrayPrefix) {
  return RunPrimitive(call, target, 2, [&] {
    JS::RootedObject array(call.cx);
    RGBA color;
    int type = LINE_MULTIPLE;
    std::vector<Point> points;
    if (!call.Array(0, &array) || !ColorArg(call, 1, color) ||
        (call.Has(2) && !call.Int(2, type)) ||
        !ReadPointArray(call, array, 2, arrayPrefix, points)) {
      return false;
    }
    type = std::clamp<int>(type, LINE_MULTIPLE, LINE_LOOP);
    if (type == LINE_LOOP && points.size() < 3) type = LINE_MULTIPLE;
    if (type == LINE_MULTIPLE && points.size() % 2 != 0) points.pop_back();
    target.DrawLineSeries(points, color, type);
    return true;
  });
}

bool BezierCurvePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 8, [&] {
    RGBA color;
    double step;
    int x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};
    const bool cubic = call.Count() >= 10;
    if (!ColorArg(call, 0, color) || !call.Double(1, step) ||
        !IntArgs(call, 2, {&x[0], &y[0], &x[1], &y[1], &x[2], &y[2]}) ||
        (cubic && !IntArgs(call, 8, {&x[3], &y[3]}))) {
      return false;
    }
    target.DrawBezierCurve(x, y, step, color, cubic);
    return true;
  });
}

bool OutlinedRectanglePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 5, [&] {
    int x, y, w, h, thickness = 1;
    RGBA color;
    if (!IntArgs(call, 0, {&x, &y, &w, &h}) || !ColorArg(call, 4, color) ||
        (call.Has(5) && !call.Int(5, thickness))) {
      return false;
    }
    if (thickness < 0) thickness = 1;
    if (thickness > h / 2) {
      target.DrawFilledRectangle(x, y, w, h, color);
    } else {
      target.DrawOutlinedRectangle(x, y, w, h, thickness, color);
    }
    return true;
  });
}

bool FilledRectanglePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 5, [&] {
    int x, y, w, h;
    RGBA color;
    if (!IntArgs(call, 0, {&x, &y, &w, &h}) || !ColorArg(call, 4, color)) return false;
    target.DrawFilledRectangle(x, y, w, h, color);
    return true;
  });
}

bool GradientRectanglePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 8, [&] {
    int x, y, w, h;
    RGBA colors[4];
    if (!IntArgs(call, 0, {&x, &y, &w, &h}) ||
        !ColorArgs(call, 4, {&colors[0], &colors[1], &colors[2], &colors[3]})) {
      return false;
    }
    target.DrawGradientRectangle(x, y, w, h, colors);
    return true;
  });
}

bool FilledTrianglePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 7, [&] {
    int x[3], y[3];
    RGBA color;
    if (!IntArgs(call, 0, {&x[0], &y[0], &x[1], &y[1], &x[2], &y[2]}) ||
        !ColorArg(call, 6, color)) {
      return false;
    }
    target.DrawFilledTriangle(x, y, color);
    return true;
  });
}

bool GradientTrianglePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 9, [&] {
    int x[3], y[3];
    RGBA colors[3];
    if (!IntArgs(call, 0, {&x[0], &y[0], &x[1], &y[1], &x[2], &y[2]}) ||
        !ColorArgs(call, 6, {&colors[0], &colors[1], &colors[2]})) {
      return false;
    }
    target.DrawGradientTriangle(x, y, colors);
    return true;
  });
}

bool PolygonPrimitive(NativeCall& call, IDrawingTarget& target, const char* arrayPrefix) {
  return RunPrimitive(call, target, 2, [&] {
    JS::RootedObject array(call.cx);
    RGBA color;
    int invert = 0;
    std::vector<Point> points;
    if (!call.Array(0, &array) || !ColorArg(call, 1, color) ||
        (call.Has(2) && !call.Int(2, invert)) ||
        !ReadPointArray(call, array, 3, arrayPrefix, points)) {
      return false;
    }
    target.DrawPolygon(points, invert == 1, color);
    return true;
  });
}

namespace {

// outlinedEllipse and filledEllipse: drawn only when both radii are above 0.
template <typename Draw>
bool EllipsePrimitive(NativeCall& call, IDrawingTarget& target, Draw draw) {
  return RunPrimitive(call, target, 5, [&] {
    int cx, cy, rx, ry;
    RGBA color;
    if (!IntArgs(call, 0, {&cx, &cy, &rx, &ry}) || !ColorArg(call, 4, color)) return false;
    if (rx > 0 && ry > 0) draw(cx, cy, rx, ry, color);
    return true;
  });
}

// outlinedCircle and filledCircle: drawn only when the radius is 1 or more.
template <typename Draw>
bool CirclePrimitive(NativeCall& call, IDrawingTarget& target, Draw draw) {
  return RunPrimitive(call, target, 4, [&] {
    int cx, cy, r;
    RGBA color;
    bool antialias = false;
    if (!IntArgs(call, 0, {&cx, &cy, &r}) || !ColorArg(call, 3, color) ||
        (call.Has(4) && !call.Bool(4, antialias))) {
      return false;
    }
    if (r >= 1) draw(cx, cy, r, color, antialias);
    return true;
  });
}

}  // namespace

bool OutlinedEllipsePrimitive(NativeCall& call, IDrawingTarget& target) {
  return EllipsePrimitive(call, target, [&](int cx, int cy, int rx, int ry, RGBA color) {
    target.DrawOutlinedEllipse(cx, cy, rx, ry, color);
  });
}

bool FilledEllipsePrimitive(NativeCall& call, IDrawingTarget& target) {
  return EllipsePrimitive(call, target, [&](int cx, int cy, int rx, int ry, RGBA color) {
    target.DrawFilledEllipse(cx, cy, rx, ry, color);
  });
}

bool OutlinedCirclePrimitive(NativeCall& call, IDrawingTarget& target) {
  return CirclePrimitive(call, target, [&](int cx, int cy, int r, RGBA color, bool antialias) {
    target.DrawOutlinedCircle(cx, cy, r, color, antialias);
  });
}

bool FilledCirclePrimitive(NativeCall& call, IDrawingTarget& target) {
  return CirclePrimitive(call, target, [&](int cx, int cy, int r, RGBA color, bool antialias) {
    target.DrawFilledCircle(cx, cy, r, color, antialias);
  });
}

bool GradientCirclePrimitive(NativeCall& call, IDrawingTarget& target) {
  return RunPrimitive(call, target, 5, [&] {
    int cx, cy, r;
    RGBA centre, edge;
    bool antialias = false;
    if (!IntArgs(call, 0, {&cx, &cy, &r}) || !ColorArgs(call, 3, {&centre, &edge}) ||
        (call.Has(5) && !call.Bool(5, antialias))) {
      return false;
    }
    if (r >= 1) target.DrawGradientCircle(cx, cy, r, centre, edge, antialias);
    return true;
  });
}

void RotateBlitCorners(int x, int y, int w, int h, double angle, int cornerX[4], int cornerY[4]) {
  constexpr double kPi = 3.1415927;
  const double centreX = x + w / 2.0, centreY = y + h / 2.0;
  const double radius = std::sqrt(double(w) * w + double(h) * h) / 2;
  const double a = std::atan(double(w) / h);
  const double angles[4] = {angle - a, angle + a, angle + (kPi - a), angle + (a + kPi)};
  for (int i = 0; i < 4; ++i) {
    cornerX[i] = TruncateToInt(centreX + radius * std::sin(angles[i]));
    cornerY[i] = TruncateToInt(centreY - radius * std::cos(angles[i]));
  }
}

void ZoomBlitCorners(int x, int y, int w, int h, double factor, int cornerX[4], int cornerY[4]) {
  const int right = ToCoordinate((long long)x + TruncateToInt(w * factor));
  const int bottom = ToCoordinate((long long)y + TruncateToInt(h * factor));
  const int xs[4] = {x, right, right, x}, ys[4] = {y, y, bottom, bottom};
  std::copy(xs, xs + 4, cornerX);
  std::copy(ys, ys + 4, cornerY);
}

bool ReadBlitCorners(NativeCall& call, unsigned first, int cornerX[4], int cornerY[4]) {
  return IntArgs(call, first, {&cornerX[0], &cornerY[0], &cornerX[1], &cornerY[1], &cornerX[2],
                               &cornerY[2], &cornerX[3], &cornerY[3]});
}
