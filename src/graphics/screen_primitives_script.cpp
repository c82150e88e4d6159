// The drawing primitives of the Screen object: the shared argument handling of
// primitive_args.h with the video driver as the drawing target.
#include <vector>

#include "graphics/frame_clock.h"
#include "graphics/primitive_args.h"
#include "graphics/screen_script.h"
#include "graphics/video.h"
#include "script/binding.h"
#include "script/run_context.h"

namespace {

// The driver's point lists are arrays of pointers to points.
class PointList {
public:
  // The points are copied because the driver takes pointers to non-const points, while the callers
  // hold const ones. `pointers` refers into this object's own `points`, so that vector must not
  // grow or be reassigned once the list is built.
  explicit PointList(const std::vector<Point>& source) : points(source) {
    pointers.reserve(points.size());
    for (Point& point : points) pointers.push_back(&point);
  }
  // The array belongs to this list and is valid only while the list lives, so each caller keeps
  // the list in a local variable across the driver call. For an empty series, Count is 0 and the
  // pointer must not be read.
  Point** Get() { return pointers.data(); }
  int Count() const { return int(pointers.size()); }

private:
  // Declared before `pointers` and filled in the initializer list, so the copies already have
  // their final addresses when the constructor body takes them.
  std::vector<Point> points;
  std::vector<Point*> pointers;
};

// The screen as a drawing target: draws through the driver, and nothing while the frame
// clock skips the frame.
class ScreenTarget : public IDrawingTarget {
public:
  // Keeps a reference, not a copy, so the clock must outlive the target. DrawOnScreen meets this
  // with a local target on the run's clock.
  explicit ScreenTarget(const FrameClock& frameClock) : frameClock(frameClock) {}

  // The draw methods below do not ask this themselves: a caller that skips the question draws even
  // in a skipped frame.
  bool IsDrawing() const override { return frameClock.IsDrawing(); }

  void DrawPoint(int x, int y, RGBA color) override { Video().DrawPoint(x, y, color); }
  void DrawPointSeries(const std::vector<Point>& points, RGBA color) override {
    PointList list(points);
    Video().DrawPointSeries(list.Get(), list.Count(), color);
  }
  void DrawLine(int x1, int y1, int x2, int y2, RGBA color) override {
    // The driver takes coordinates by axis, not by point: a line from (1, 2) to (3, 4) is passed
    // as x {1, 3} and y {2, 4}.
    int x[2] = {x1, x2}, y[2] = {y1, y2};
    Video().DrawLine(x, y, color);
  }
  void DrawGradientLine(int x1, int y1, int x2, int y2, RGBA color1, RGBA color2) override {
    int x[2] = {x1, x2}, y[2] = {y1, y2};
    // The colours use the same index as the ends: colors[0] belongs to (x1, y1) and colors[1] to
    // (x2, y2).
    RGBA colors[2] = {color1, color2};
    Video().DrawGradientLine(x, y, colors);
  }
  void DrawLineSeries(const std::vector<Point>& points, RGBA color, int type) override {
    // The list is a named local so that its pointers stay valid until the driver returns.
    PointList list(points);
    Video().DrawLineSeries(list.Get(), list.Count(), color, type);
  }
  void DrawBezierCurve(const int x[4], const int y[4], double step, RGBA color,
                       bool cubic) override {
    // The parameters are const, so the driver gets local copies. All four entries are read
    // whatever `cubic` says, so a caller must supply four even for a curve that is not cubic.
    int xs[4] = {x[0], x[1], x[2], x[3]}, ys[4] = {y[0], y[1], y[2], y[3]};
    Video().DrawBezierCurve(xs, ys, step, color, cubic ? 1 : 0);
  }
  void DrawOutlinedRectangle(int x, int y, int w, int h, int thickness, RGBA color) override {
    Video().DrawOutlinedRectangle(x, y, w, h, thickness, color);
  }
  void DrawFilledRectangle(int x, int y, int w, int h, RGBA color) override {
    Video().DrawRectangle(x, y, w, h, color);
  }
  void DrawGradientRectangle(int x, int y, int w, int h, const RGBA colors[4]) override {
    // The corner colours keep the order the caller gave them; this copy only drops the const.
    RGBA corners[4] = {colors[0], colors[1], colors[2], colors[3]};
    Video().DrawGradientRectangle(x, y, w, h, corners);
  }
  void DrawFilledTriangle(const int x[3], const int y[3], RGBA color) override {
    // Corner i is (x[i], y[i]), and the gradient version below pairs colors[i] with the same
    // corner.
    int xs[3] = {x[0], x[1], x[2]}, ys[3] = {y[0], y[1], y[2]};
    Video().DrawTriangle(xs, ys, color);
  }
  void DrawGradientTriangle(const int x[3], const int y[3], const RGBA colors[3]) override {
    int xs[3] = {x[0], x[1], x[2]}, ys[3] = {y[0], y[1], y[2]};
    RGBA corners[3] = {colors[0], colors[1], colors[2]};
    Video().DrawGradientTriangle(xs, ys, corners);
  }
  void DrawPolygon(const std::vector<Point>& points, bool invert, RGBA color) override {
    PointList list(points);
    // The driver takes its flags as ints, so `invert` is passed as 1 or 0, like `cubic` and
    // `antialias` in the other methods.
    Video().DrawPolygon(list.Get(), list.Count(), invert ? 1 : 0, color);
  }
  void DrawOutlinedEllipse(int cx, int cy, int rx, int ry, RGBA color) override {
    Video().DrawOutlinedEllipse(cx, cy, rx, ry, color);
  }
  void DrawFilledEllipse(int cx, int cy, int rx, int ry, RGBA color) override {
    Video().DrawFilledEllipse(cx, cy, rx, ry, color);
  }
  void DrawOutlinedCircle(int cx, int cy, int r, RGBA color, bool antialias) override {
    Video().DrawOutlinedCircle(cx, cy, r, color, antialias ? 1 : 0);
  }
  void DrawFilledCircle(int cx, int cy, int r, RGBA color, bool antialias) override {
    Video().DrawFilledCircle(cx, cy, r, color, antialias ? 1 : 0);
  }
  void DrawGradientCircle(int cx, int cy, int r, RGBA centre, RGBA edge,
                          bool antialias) override {
    // The order matters: the centre colour comes first, the edge colour second.
    RGBA colors[2] = {centre, edge};
    Video().DrawGradientCircle(cx, cy, r, colors, antialias ? 1 : 0);
  }

private:
  const FrameClock& frameClock;
};

// One primitive on the screen under the internal name `name`.
template <typename Primitive>
bool DrawOnScreen(JSContext* cx, unsigned argc, JS::Value* vp, const char* name,
                  Primitive primitive) {
  // Built first, because the target needs the run that the call leads to. That run must already
  // have a frame clock, since the next line dereferences it.
  NativeCall call(cx, argc, vp, name);
  ScreenTarget target(*call.run.frameClock);
  // The primitive reads its arguments from the call and draws through the target; its result goes
  // back to the script engine unchanged, where false means the call failed.
  return primitive(call, target);
}

// The point-array primitives with the Screen's message prefix.
template <bool (*primitive)(NativeCall&, IDrawingTarget&, const char*)>
auto WithPrefix(const char* arrayPrefix) {
  // Adapts a primitive of three parameters to the two that DrawOnScreen passes. The lambda keeps
  // only the pointer to the prefix, so the text must outlive it; the string literals used below
  // do.
  return [arrayPrefix](NativeCall& call, IDrawingTarget& target) {
    return primitive(call, target, arrayPrefix);
  };
}

}  // namespace

// This and the functions below have the engine's native signature, and differ only in their
// internal name and primitive. Argument checks belong to the shared primitive, so a change there
// reaches all of them.
bool ScreenPoint(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenPoint", PointPrimitive);
}

bool ScreenPointSeries(JSContext* cx, unsigned argc, JS::Value* vp) {
  // The prefix is for the messages about the point array, while the name in front of it is the
  // call's own; the two are separate texts.
  return DrawOnScreen(cx, argc, vp, "vsScreenPointSeries",
                      WithPrefix<PointSeriesPrimitive>("PointSeries() failed: "));
}

bool ScreenLine(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenLine", LinePrimitive);
}

bool ScreenGradientLine(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenGradientLine", GradientLinePrimitive);
}

bool ScreenLineSeries(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenLineSeries",
                      WithPrefix<LineSeriesPrimitive>("LineSeries() failed: "));
}

bool ScreenBezierCurve(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenBezierCurve", BezierCurvePrimitive);
}

bool ScreenOutlinedRectangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenOutlinedRectangle", OutlinedRectanglePrimitive);
}

bool ScreenFilledRectangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenFilledRectangle", FilledRectanglePrimitive);
}

bool ScreenGradientRectangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenGradientRectangle", GradientRectanglePrimitive);
}

bool ScreenFilledTriangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenFilledTriangle", FilledTrianglePrimitive);
}

bool ScreenGradientTriangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenGradientTriangle", GradientTrianglePrimitive);
}

bool ScreenPolygon(JSContext* cx, unsigned argc, JS::Value* vp) {
  // PolygonPrimitive takes a prefix as its third parameter, so it cannot be handed to DrawOnScreen
  // directly as the ellipse and circle primitives below are.
  return DrawOnScreen(cx, argc, vp, "vsScreenPolygon",
                      WithPrefix<PolygonPrimitive>("Polygon() failed: "));
}

bool ScreenOutlinedEllipse(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenOutlinedEllipse", OutlinedEllipsePrimitive);
}

bool ScreenFilledEllipse(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenFilledEllipse", FilledEllipsePrimitive);
}

bool ScreenOutlinedCircle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenOutlinedCircle", OutlinedCirclePrimitive);
}

bool ScreenFilledCircle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenFilledCircle", FilledCirclePrimitive);
}

bool ScreenGradientCircle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return DrawOnScreen(cx, argc, vp, "vsScreenGradientCircle", GradientCirclePrimitive);
}
