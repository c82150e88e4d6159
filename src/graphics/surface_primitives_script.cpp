// The drawing primitives of the Surface object: the shared argument handling of
// primitive_args.h, drawn into the surface by the rasteriser with its blend mode.
#include "graphics/pixels/raster.h"
#include "graphics/primitive_args.h"
#include "graphics/surface.h"
#include "graphics/surface_script_natives.h"
#include "script/binding.h"

namespace {

// The canvas and blend mode are taken when a primitive is drawn, after its arguments: reading
// a point array can run script getters, which may resize the surface.
class SurfaceTarget final : public IDrawingTarget {
public:
  // Keeps a reference and owns nothing, so the surface must outlive the target.
  explicit SurfaceTarget(CSurface& surface) : surface(surface) {}

  // Points must lie on the surface.
  bool CheckPoint(NativeCall& call, int x, int y) override {
    // GetWidth and GetHeight are read at the time of the check, so the message shows the size the
    // point was tested against. A false return means the error has been set and the point must not
    // be drawn.
    if (surface.Contains(x, y)) return true;
    return call.FailF("Invalid coordinates in surface.point() call\n x: %d y: %d w: %d h: %d", x, y,
                      surface.GetWidth(), surface.GetHeight());
  }

  // The leading :: here and in the methods below picks the rasteriser's free function. Without it
  // the name would resolve to the member itself, whose parameters do not match.
  void DrawPoint(int x, int y, RGBA color) override {
    ::DrawPoint(CurrentCanvas(), x, y, color, CurrentMode());
  }
  // The rasteriser takes a pointer and a count, not a vector. An empty series passes a count of 0,
  // and its pointer may then be null.
  void DrawPointSeries(const std::vector<Point>& points, RGBA color) override {
    ::DrawPointSeries(CurrentCanvas(), points.data(), int(points.size()), color, CurrentMode());
  }
  // Ends beyond the surface need no check here, because the canvas is clipped to the surface's own
  // bounds.
  void DrawLine(int x1, int y1, int x2, int y2, RGBA color) override {
    ::DrawLine(CurrentCanvas(), x1, y1, x2, y2, color, CurrentMode());
  }
  void DrawGradientLine(int x1, int y1, int x2, int y2, RGBA color1, RGBA color2) override {
    ::DrawGradientLine(CurrentCanvas(), x1, y1, x2, y2, color1, color2, CurrentMode());
  }
  // `type` goes on as it came; this class does not test it.
  void DrawLineSeries(const std::vector<Point>& points, RGBA color, int type) override {
    ::DrawLineSeries(CurrentCanvas(), points.data(), int(points.size()), color, type,
                     CurrentMode());
  }
  // The arrays are passed as bare pointers, so the caller has to supply four x and four y values
  // whether or not `cubic` is set.
  void DrawBezierCurve(const int x[4], const int y[4], double step, RGBA color,
                       bool cubic) override {
    ::DrawBezierCurve(CurrentCanvas(), x, y, step, color, cubic, CurrentMode());
  }
  void DrawOutlinedRectangle(int x, int y, int w, int h, int thickness, RGBA color) override {
    ::DrawOutlinedRectangle(CurrentCanvas(), x, y, w, h, thickness, color, CurrentMode());
  }
  void DrawFilledRectangle(int x, int y, int w, int h, RGBA color) override {
    ::DrawFilledRectangle(CurrentCanvas(), x, y, w, h, color, CurrentMode());
  }
  // Despite the [4], `colors` is a plain pointer and the compiler does not check its length; four
  // colours must be there.
  void DrawGradientRectangle(int x, int y, int w, int h, const RGBA colors[4]) override {
    ::DrawGradientRectangle(CurrentCanvas(), x, y, w, h, colors, CurrentMode());
  }
  void DrawFilledTriangle(const int x[3], const int y[3], RGBA color) override {
    ::DrawFilledTriangle(CurrentCanvas(), x, y, color, CurrentMode());
  }
  // Corner i is (x[i], y[i]) with colors[i], so the three arrays have to be kept in the same
  // order.
  void DrawGradientTriangle(const int x[3], const int y[3], const RGBA colors[3]) override {
    ::DrawGradientTriangle(CurrentCanvas(), x, y, colors, CurrentMode());
  }
  // Takes the points by pointer and count like the series methods, with `invert` handed on
  // unchanged.
  void DrawPolygon(const std::vector<Point>& points, bool invert, RGBA color) override {
    ::DrawPolygon(CurrentCanvas(), points.data(), int(points.size()), invert, color, CurrentMode());
  }
  void DrawOutlinedEllipse(int cx, int cy, int rx, int ry, RGBA color) override {
    ::DrawOutlinedEllipse(CurrentCanvas(), cx, cy, rx, ry, color, CurrentMode());
  }
  void DrawFilledEllipse(int cx, int cy, int rx, int ry, RGBA color) override {
    ::DrawFilledEllipse(CurrentCanvas(), cx, cy, rx, ry, color, CurrentMode());
  }
  void DrawOutlinedCircle(int cx, int cy, int r, RGBA color, bool antialias) override {
    ::DrawOutlinedCircle(CurrentCanvas(), cx, cy, r, color, antialias, CurrentMode());
  }
  void DrawFilledCircle(int cx, int cy, int r, RGBA color, bool antialias) override {
    ::DrawFilledCircle(CurrentCanvas(), cx, cy, r, color, antialias, CurrentMode());
  }
  void DrawGradientCircle(int cx, int cy, int r, RGBA centre, RGBA edge, bool antialias) override {
    ::DrawGradientCircle(CurrentCanvas(), cx, cy, r, centre, edge, antialias, CurrentMode());
  }

private:
  // A canvas holds a raw pointer to the pixels along with the size. Resizing swaps in a new array
  // and frees the old one, so a canvas kept in a field could write to freed memory; none may be
  // stored between draws.
  Canvas CurrentCanvas() { return surface.GetCanvas(); }
  // Read for each draw as well, so a blend mode changed while the arguments were being read
  // applies to the primitive that follows.
  int CurrentMode() const { return surface.GetBlendMode(); }

  // Not const, because drawing needs the writable pixels that GetCanvas gives.
  CSurface& surface;
};

// One primitive method: the `this` check, then the shared primitive on this surface.
template <typename... Extra>
bool RunOnSurface(JSContext* cx, unsigned argc, JS::Value* vp, const char* name,
                  bool (*primitive)(NativeCall&, IDrawingTarget&, Extra...), Extra... extra) {
  // `name` is the native's own name, such as vsSurfacePoint, and differs from the method names
  // used in the error texts.
  NativeCall call(cx, argc, vp, name);
  CSurface* surface = ThisSurface(call);
  // With no surface there is nothing to draw on, so the call ends before the primitive runs.
  if (!surface) return false;
  // The target lives on the stack for this one call, so the primitive must not keep a reference to
  // it.
  SurfaceTarget target(*surface);
  // `extra` is empty for most shapes. For pointSeries, lineSeries and polygon it holds one string.
  return primitive(call, target, extra...);
}

}  // namespace

// These entry points keep the (cx, argc, vp) signature that the script engine requires of a native
// function, which is why the surface is taken from `this` inside RunOnSurface and not passed as a
// parameter.
bool SurfacePoint(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfacePoint", PointPrimitive);
}

bool SurfacePointSeries(JSContext* cx, unsigned argc, JS::Value* vp) {
  // Extra is deduced from both the primitive's parameters and this literal. The literal is passed
  // by value and so decays to const char*, which the primitive's parameter type has to match
  // exactly or the call will not compile.
  return RunOnSurface(cx, argc, vp, "vsSurfacePointSeries", PointSeriesPrimitive,
                      "surface.pointSeries() failed: ");
}

bool SurfaceLine(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceLine", LinePrimitive);
}

bool SurfaceGradientLine(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceGradientLine", GradientLinePrimitive);
}

bool SurfaceLineSeries(JSContext* cx, unsigned argc, JS::Value* vp) {
  // The prefix names the script method, since LineSeriesPrimitive works on any IDrawingTarget and
  // cannot tell which object it was called on.
  return RunOnSurface(cx, argc, vp, "vsSurfaceLineSeries", LineSeriesPrimitive,
                      "surface.lineSeries() failed: ");
}

bool SurfaceBezierCurve(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceBezierCurve", BezierCurvePrimitive);
}

bool SurfaceOutlinedRectangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceOutlinedRectangle", OutlinedRectanglePrimitive);
}

bool SurfaceFilledRectangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceFilledRectangle", FilledRectanglePrimitive);
}

bool SurfaceGradientRectangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceGradientRectangle", GradientRectanglePrimitive);
}

bool SurfaceFilledTriangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceFilledTriangle", FilledTrianglePrimitive);
}

bool SurfaceGradientTriangle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceGradientTriangle", GradientTrianglePrimitive);
}

bool SurfacePolygon(JSContext* cx, unsigned argc, JS::Value* vp) {
  // Like the two series methods, this passes a prefix with its own method name; a copied entry
  // point must have its text changed along with its primitive.
  return RunOnSurface(cx, argc, vp, "vsSurfacePolygon", PolygonPrimitive,
                      "surface.polygon() failed: ");
}

bool SurfaceOutlinedEllipse(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceOutlinedEllipse", OutlinedEllipsePrimitive);
}

bool SurfaceFilledEllipse(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceFilledEllipse", FilledEllipsePrimitive);
}

bool SurfaceOutlinedCircle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceOutlinedCircle", OutlinedCirclePrimitive);
}

bool SurfaceFilledCircle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return RunOnSurface(cx, argc, vp, "vsSurfaceFilledCircle", FilledCirclePrimitive);
}

bool SurfaceGradientCircle(JSContext* cx, unsigned argc, JS::Value* vp) {
  // A new shape follows the same pattern: a primitive that takes the call and an IDrawingTarget, a
  // drawing method overridden in SurfaceTarget, and an entry point like this one.
  return RunOnSurface(cx, argc, vp, "vsSurfaceGradientCircle", GradientCirclePrimitive);
}
