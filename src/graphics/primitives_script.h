#pragma once
// The seventeen drawing primitives as typed natives (script/binder.h), each once: the
// Surface and the Screen tables list the same functions, on the target that their `this`
// gives. Arguments as the script functions take them (integers unless said, Color objects
// for colours, optional ones last):
//   point (x, y, colour)                          a surface checks its bounds
//   pointSeries (array, colour)                   at least 1 point
//   line (x1, y1, x2, y2, colour)
//   gradientLine (x1, y1, x2, y2, colour1, colour2)
//   lineSeries (array, colour, [type = 0])        at least 2 points
//   bezierCurve (colour, step double, x1, y1, x2, y2, x3, y3, [x4, y4])
//   outlinedRectangle (x, y, w, h, colour, [thickness = 1])
//   filledRectangle (x, y, w, h, colour)
//   gradientRectangle (x, y, w, h, colour1, colour2, colour3, colour4)
//   filledTriangle (x1, y1, x2, y2, x3, y3, colour)
//   gradientTriangle (x1, y1, x2, y2, x3, y3, colour1, colour2, colour3)
//   polygon (array, colour, [invert = 0])         at least 3 points
//   outlinedEllipse, filledEllipse (cx, cy, rx, ry, colour)
//   outlinedCircle, filledCircle (cx, cy, r, colour, [antialias = false])
//   gradientCircle (cx, cy, r, colour1, colour2, [antialias = false])
#include <jsapi.h>

#include <optional>

#include "graphics/color_script.h"
#include "graphics/drawing_target.h"
#include "graphics/frame_clock.h"
#include "graphics/primitive_args.h"
#include "graphics/screen_target.h"
#include "graphics/surface_script.h"
#include "graphics/surface_target.h"
#include "script/binder.h"
#include "script/run_context.h"

bool PointPrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, RGBA color);
bool PointSeriesPrimitive(NativeCall& call, IDrawingTarget& target, PointArray<1>& points,
                          RGBA color);
bool LinePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2, int y2,
                   RGBA color);
bool GradientLinePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2, int y2,
                           RGBA color1, RGBA color2);
bool LineSeriesPrimitive(NativeCall& call, IDrawingTarget& target, PointArray<2>& points,
                         RGBA color, std::optional<int> type);
bool BezierCurvePrimitive(NativeCall& call, IDrawingTarget& target, RGBA color, double step, int x1,
                          int y1, int x2, int y2, int x3, int y3, CurveEnd end);
bool OutlinedRectanglePrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, int w,
                                int h, RGBA color, std::optional<int> thickness);
bool FilledRectanglePrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, int w, int h,
                              RGBA color);
bool GradientRectanglePrimitive(NativeCall& call, IDrawingTarget& target, int x, int y, int w,
                                int h, RGBA color1, RGBA color2, RGBA color3, RGBA color4);
bool FilledTrianglePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2,
                             int y2, int x3, int y3, RGBA color);
bool GradientTrianglePrimitive(NativeCall& call, IDrawingTarget& target, int x1, int y1, int x2,
                               int y2, int x3, int y3, RGBA color1, RGBA color2, RGBA color3);
bool PolygonPrimitive(NativeCall& call, IDrawingTarget& target, PointArray<3>& points, RGBA color,
                      std::optional<int> invert);
bool OutlinedEllipsePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int rx,
                              int ry, RGBA color);
bool FilledEllipsePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int rx,
                            int ry, RGBA color);
bool OutlinedCirclePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int r,
                             RGBA color, std::optional<bool> antialias);
bool FilledCirclePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int r,
                           RGBA color, std::optional<bool> antialias);
bool GradientCirclePrimitive(NativeCall& call, IDrawingTarget& target, int cx, int cy, int r,
                             RGBA centre, RGBA edge, std::optional<bool> antialias);

namespace drawing {

// A primitive on the surface of a Surface method's `this`, or on the screen.
template <auto Primitive>
struct OnTarget;
template <typename... A, bool (*Primitive)(NativeCall&, IDrawingTarget&, A...)>
struct OnTarget<Primitive> {
  static bool Surface(NativeCall& call, CSurface& surface, A... args) {
    SurfaceTarget target(surface);
    return Primitive(call, target, args...);
  }
  static bool Screen(NativeCall& call, A... args) {
    ScreenTarget target;
    return Primitive(call, target, args...);
  }
};

// A Screen drawing function bool F(NativeCall&, A...): the argument count is checked; then,
// while the run's frame clock skips a frame, the call succeeds converting and drawing
// nothing.
template <auto F>
struct ScreenDrawingBinding;
template <typename... A, bool (*F)(NativeCall&, A...)>
struct ScreenDrawingBinding<F> {
  using Arguments = binder::Parameters<A...>;
  static bool Native(JSContext* cx, unsigned argc, JS::Value* vp) {
    NativeCall call(cx, argc, vp);
    if (!call.Require(Arguments::kRequired)) return false;
    if (!call.run.frameClock->IsDrawing()) return call.Done();
    return Arguments::Call(call, F);
  }
};

}  // namespace drawing

// Table rows: a primitive as a Surface method, a drawing function of Screen, a primitive as
// one.
template <auto Primitive>
constexpr NativeSpec SurfacePrimitive(const char* name) {
  return Method<drawing::OnTarget<Primitive>::Surface>(name);
}
template <auto F>
constexpr NativeSpec ScreenDrawing(const char* name) {
  using Binding = drawing::ScreenDrawingBinding<F>;
  return NativeSpec{name, Binding::Native, Binding::Arguments::kRequired};
}
template <auto Primitive>
constexpr NativeSpec ScreenPrimitive(const char* name) {
  return ScreenDrawing<drawing::OnTarget<Primitive>::Screen>(name);
}
