/*
 * Adapts a CSurface to the IDrawingTarget interface, so that primitives written against the
 * interface can draw on it. Each Draw method forwards to the global rasteriser function of the
 * same name, putting the surface's canvas first and its blend mode last. The object holds only a
 * reference and keeps no drawing state of its own. No Draw method calls CheckPoint, so a caller
 * that wants a point tested must do so before drawing it.
 */
#pragma once
// A surface as the target of the shared drawing primitives: drawn by the rasteriser with the
// surface's blend mode. Points must lie on the surface.
#include <vector>

#include "graphics/drawing_target.h"
#include "graphics/pixels/raster.h"
#include "graphics/surface.h"
#include "script/binding.h"

// The canvas and blend mode are taken as each primitive draws, so they are those of the
// surface as its arguments' conversions left it.
class SurfaceTarget final : public IDrawingTarget {
public:
  // The surface is borrowed and must outlive this target. In the initialiser the outer name is the
  // member and the inner one the parameter.
  explicit SurfaceTarget(CSurface& surface) : surface(surface) {}

  // The results are string literals, so callers may keep the pointer without copying or freeing
  // it.
  const char* PointArrayPrefix(PointArrayUse use) const override {
    // Without a default case, a compiler that warns about unhandled enumerators can point here
    // when PointArrayUse grows.
    switch (use) {
      case PointArrayUse::kPointSeries: return "surface.pointSeries() failed: ";
      case PointArrayUse::kLineSeries: return "surface.lineSeries() failed: ";
      case PointArrayUse::kPolygon: return "surface.polygon() failed: ";
    }
    // Reached only by a value that matches no case above, so that every path returns a valid
    // string.
    return "";
  }
  // On failure the message gives both the point and the surface size: x 12, y 3 on a 10 by 10
  // surface reads "x: 12 y: 3 w: 10 h: 10".
  bool CheckPoint(NativeCall& call, int x, int y) override {
    if (surface.Contains(x, y)) return true;
    return call.FailF("Invalid coordinates in surface.point() call\n x: %d y: %d w: %d h: %d", x, y,
                      surface.GetWidth(), surface.GetHeight());
  }

  // The leading :: here and in the methods below is needed: a plain name would find the member
  // function, which hides the global one and takes other parameters.
  void DrawPoint(int x, int y, RGBA color) override {
    ::DrawPoint(CurrentCanvas(), x, y, color, CurrentMode());
  }
  // The rasteriser takes a pointer and an int count. For an empty vector the count is 0 and the
  // pointer may be null.
  void DrawPointSeries(const std::vector<Point>& points, RGBA color) override {
    ::DrawPointSeries(CurrentCanvas(), points.data(), int(points.size()), color, CurrentMode());
  }
  void DrawLine(int x1, int y1, int x2, int y2, RGBA color) override {
    ::DrawLine(CurrentCanvas(), x1, y1, x2, y2, color, CurrentMode());
  }
  void DrawGradientLine(int x1, int y1, int x2, int y2, RGBA color1, RGBA color2) override {
    ::DrawGradientLine(CurrentCanvas(), x1, y1, x2, y2, color1, color2, CurrentMode());
  }
  void DrawLineSeries(const std::vector<Point>& points, RGBA color, int type) override {
    ::DrawLineSeries(CurrentCanvas(), points.data(), int(points.size()), color, type,
                     CurrentMode());
  }
  // Array parameters are plain pointers in C++, so the bound of 4 is not enforced: the caller must
  // supply four entries in both x and y.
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
  void DrawGradientRectangle(int x, int y, int w, int h, const RGBA colors[4]) override {
    ::DrawGradientRectangle(CurrentCanvas(), x, y, w, h, colors, CurrentMode());
  }
  void DrawFilledTriangle(const int x[3], const int y[3], RGBA color) override {
    ::DrawFilledTriangle(CurrentCanvas(), x, y, color, CurrentMode());
  }
  void DrawGradientTriangle(const int x[3], const int y[3], const RGBA colors[3]) override {
    ::DrawGradientTriangle(CurrentCanvas(), x, y, colors, CurrentMode());
  }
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
  // Meant for a single draw. Rescaling or rotating changes the surface's size and pixels, so a
  // canvas kept across draws could describe the old ones.
  Canvas CurrentCanvas() { return surface.GetCanvas(); }
  int CurrentMode() const { return surface.GetBlendMode(); }

  CSurface& surface;
};
