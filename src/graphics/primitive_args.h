#pragma once
// The drawing primitives as script functions, shared by the Surface methods and the Screen
// functions. Each XxxPrimitive function is a whole native body after the `this` check:
// argument count, conversions, the value rules of the primitive (point counts, the
// lineSeries type, thickness, radii), then the drawing on a target. Surface and Screen
// differ only in the target they pass and in the prefix of the point-array messages.
#include <vector>

#include "graphics/pixels/rgba.h"

class NativeCall;

// Where the primitives draw: a surface (through the rasteriser with its blend mode) or the
// screen (through the video driver). Arguments arrive checked and adjusted.
class IDrawingTarget {
public:
  virtual ~IDrawingTarget() = default;

  // False while the target draws nothing (the screen during skipped frames): the primitive
  // functions then succeed right after the argument count check, converting nothing.
  virtual bool IsDrawing() const { return true; }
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

// The seventeen primitives. Arguments as the script functions take them (integers unless
// said, Color objects for colours, optional ones last):
//   point (x, y, colour)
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
// `arrayPrefix` begins the point-array messages: "surface.pointSeries() failed: " or
// "PointSeries() failed: ", followed by "Not enough points in array" or "Invalid object at
// array index %d".
bool PointPrimitive(NativeCall& call, IDrawingTarget& target);
bool PointSeriesPrimitive(NativeCall& call, IDrawingTarget& target, const char* arrayPrefix);
bool LinePrimitive(NativeCall& call, IDrawingTarget& target);
bool GradientLinePrimitive(NativeCall& call, IDrawingTarget& target);
bool LineSeriesPrimitive(NativeCall& call, IDrawingTarget& target, const char* arrayPrefix);
bool BezierCurvePrimitive(NativeCall& call, IDrawingTarget& target);
bool OutlinedRectanglePrimitive(NativeCall& call, IDrawingTarget& target);
bool FilledRectanglePrimitive(NativeCall& call, IDrawingTarget& target);
bool GradientRectanglePrimitive(NativeCall& call, IDrawingTarget& target);
bool FilledTrianglePrimitive(NativeCall& call, IDrawingTarget& target);
bool GradientTrianglePrimitive(NativeCall& call, IDrawingTarget& target);
bool PolygonPrimitive(NativeCall& call, IDrawingTarget& target, const char* arrayPrefix);
bool OutlinedEllipsePrimitive(NativeCall& call, IDrawingTarget& target);
bool FilledEllipsePrimitive(NativeCall& call, IDrawingTarget& target);
bool OutlinedCirclePrimitive(NativeCall& call, IDrawingTarget& target);
bool FilledCirclePrimitive(NativeCall& call, IDrawingTarget& target);
bool GradientCirclePrimitive(NativeCall& call, IDrawingTarget& target);

// Corners (top-left, top-right, bottom-right, bottom-left) of the blit geometry shared by
// Screen and Surface.
// rotateBlit: the rectangle (x, y, w, h) turned by `angle` radians about its centre.
void RotateBlitCorners(int x, int y, int w, int h, double angle, int cornerX[4], int cornerY[4]);
// zoomBlit: the rectangle at (x, y) with its size times `factor`.
void ZoomBlitCorners(int x, int y, int w, int h, double factor, int cornerX[4], int cornerY[4]);
// transformBlit: the corners as four (x, y) integer pairs from argument `first` on; false once
// a conversion has reported.
bool ReadBlitCorners(NativeCall& call, unsigned first, int cornerX[4], int cornerY[4]);
