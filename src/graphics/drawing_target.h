#pragma once
// Where the drawing functions that Surface and Screen share draw: a surface (through the
// rasteriser with its blend mode) or the screen (through the video driver). Arguments
// arrive converted, checked and adjusted (graphics/primitives_script.h).
#include <vector>

#include "graphics/pixels/rgba.h"

class NativeCall;

// The functions that take an array of points; each target begins their messages with a
// prefix of its own.
enum class PointArrayUse { kPointSeries, kLineSeries, kPolygon };

class IDrawingTarget {
public:
  virtual ~IDrawingTarget() = default;

  // "surface.pointSeries() failed: " or "PointSeries() failed: " and the like.
  virtual const char* PointArrayPrefix(PointArrayUse use) const = 0;
  // Lets a target refuse a point with its own message (surfaces check their bounds); the
  // report goes through `call`, and false makes the native fail.
  virtual bool CheckPoint(NativeCall& call, int x, int y) { return true; }

  virtual void DrawPoint(int x, int y, RGBA color) = 0;
  virtual void DrawPointSeries(const std::vector<Point>& points, RGBA color) = 0;
  virtual void DrawLine(int x1, int y1, int x2, int y2, RGBA color) = 0;
  virtual void DrawGradientLine(int x1, int y1, int x2, int y2, RGBA color1, RGBA color2) = 0;
  // `type` is 0 ... 2, at least 2 points, an even count for LINE_MULTIPLE and at least 3
  // for LINE_LOOP.
  virtual void DrawLineSeries(const std::vector<Point>& points, RGBA color, int type) = 0;
  // Point 3 is used when `cubic`; the step is passed on unchanged.
  virtual void DrawBezierCurve(const int x[4], const int y[4], double step, RGBA color,
                               bool cubic) = 0;
  // Thickness 0 ... height / 2; thicker outlines arrive as filled rectangles.
  virtual void DrawOutlinedRectangle(int x, int y, int w, int h, int thickness, RGBA color) = 0;
  virtual void DrawFilledRectangle(int x, int y, int w, int h, RGBA color) = 0;
  // Colours top-left, top-right, bottom-right, bottom-left.
  virtual void DrawGradientRectangle(int x, int y, int w, int h, const RGBA colors[4]) = 0;
  virtual void DrawFilledTriangle(const int x[3], const int y[3], RGBA color) = 0;
  virtual void DrawGradientTriangle(const int x[3], const int y[3], const RGBA colors[3]) = 0;
  virtual void DrawPolygon(const std::vector<Point>& points, bool invert, RGBA color) = 0;
  // Radii above 0.
  virtual void DrawOutlinedEllipse(int cx, int cy, int rx, int ry, RGBA color) = 0;
  virtual void DrawFilledEllipse(int cx, int cy, int rx, int ry, RGBA color) = 0;
  // Radius 1 or more.
  virtual void DrawOutlinedCircle(int cx, int cy, int r, RGBA color, bool antialias) = 0;
  virtual void DrawFilledCircle(int cx, int cy, int r, RGBA color, bool antialias) = 0;
  virtual void DrawGradientCircle(int cx, int cy, int r, RGBA centre, RGBA edge,
                                  bool antialias) = 0;
};
