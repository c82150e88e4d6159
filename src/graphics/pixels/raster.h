#pragma once
// Pixel-exact rasterisation of the drawing primitives and of rectangle and quadrilateral
// blits into an RGBA buffer. Surfaces and the video driver share this code, so screen and
// surface drawing match pixel for pixel.
#include <cstdint>

#include "graphics/pixels/rgba.h"

// A pixel buffer with its row length (in pixels) and an inclusive clipping rectangle, which
// must lie inside the buffer; an empty rectangle (left > right or top > bottom) draws nothing.
struct Canvas {
  RGBA* pixels;
  int pitch;
  int left, top, right, bottom;
  // When set, the primitives add to it the steps their loops take (rows, columns, curve
  // points, and pixels of spans), so tests can show that the work of a call is bounded by
  // the clipping rectangle whatever its coordinates.
  uint64_t* steps = nullptr;
};

// A whole buffer of width x height pixels, clipped to itself.
inline Canvas MakeCanvas(RGBA* pixels, int width, int height) {
  return Canvas{pixels, width, 0, 0, width - 1, height - 1, nullptr};
}

enum LineSeriesType : int { LINE_MULTIPLE = 0, LINE_STRIP = 1, LINE_LOOP = 2 };

// Every primitive plots with the operator of blend mode `mode` (colour onto pixel), only
// inside the clipping rectangle, each pixel as often as its algorithm plots it. Coordinates
// may be anywhere in the 32-bit range: a primitive visits only the rows and columns that
// can be seen, so its work grows with the clipping rectangle and with its number of points,
// edges or segments (a polygon's with the visible rows times its edges), never with its
// size. The argument rules of the script functions (point counts, thickness, radii,
// line-series adjustments) belong to the callers.
void DrawPoint(const Canvas& canvas, int x, int y, RGBA color, int mode);
void DrawPointSeries(const Canvas& canvas, const Point* points, int count, RGBA color, int mode);
void DrawLine(const Canvas& canvas, int x1, int y1, int x2, int y2, RGBA color, int mode);
void DrawGradientLine(const Canvas& canvas, int x1, int y1, int x2, int y2, RGBA color1,
                      RGBA color2, int mode);
// A type other than LINE_STRIP and LINE_LOOP draws LINE_MULTIPLE.
void DrawLineSeries(const Canvas& canvas, const Point* points, int count, RGBA color, int type,
                    int mode);
// The smallest step of a Bezier curve. A step of 0 or less stands for 0.001, one above 1 for
// 1, and one between 0 and this for this one, so a curve has at most 2^20 + 1 points
// whatever step is asked for (far more than the pixels of a curve across any screen).
constexpr double kMinimumCurveStep = 1.0 / (1 << 20);

// x[3] and y[3] are read only when `cubic`.
void DrawBezierCurve(const Canvas& canvas, const int x[4], const int y[4], double step,
                     RGBA color, bool cubic, int mode);
// Rectangles with a width or height of 0 or less draw nothing.
void DrawOutlinedRectangle(const Canvas& canvas, int x, int y, int w, int h, int thickness,
                           RGBA color, int mode);
void DrawFilledRectangle(const Canvas& canvas, int x, int y, int w, int h, RGBA color, int mode);
// Colours: top-left, top-right, bottom-right, bottom-left.
void DrawGradientRectangle(const Canvas& canvas, int x, int y, int w, int h,
                           const RGBA colors[4], int mode);
void DrawFilledTriangle(const Canvas& canvas, const int x[3], const int y[3], RGBA color,
                        int mode);
void DrawGradientTriangle(const Canvas& canvas, const int x[3], const int y[3],
                          const RGBA colors[3], int mode);
void DrawPolygon(const Canvas& canvas, const Point* points, int count, bool invert, RGBA color,
                 int mode);
// Ellipses need both radii above 0, circles a radius of at least 1; otherwise nothing is drawn.
void DrawOutlinedEllipse(const Canvas& canvas, int cx, int cy, int rx, int ry, RGBA color,
                         int mode);
void DrawFilledEllipse(const Canvas& canvas, int cx, int cy, int rx, int ry, RGBA color,
                       int mode);
void DrawOutlinedCircle(const Canvas& canvas, int cx, int cy, int r, RGBA color, bool antialias,
                        int mode);
void DrawFilledCircle(const Canvas& canvas, int cx, int cy, int r, RGBA color, bool antialias,
                      int mode);
void DrawGradientCircle(const Canvas& canvas, int cx, int cy, int r, RGBA centre, RGBA edge,
                        bool antialias, int mode);

// A source image of width x height pixels, rows without gaps. `opaque` may be set when every
// source alpha is 255 and `transparent` when every one is 0; BLEND then copies rows or skips
// the blit, with the same result as without the hints.
struct SourceImage {
  const RGBA* pixels;
  int width, height;
  bool opaque = false;
  bool transparent = false;  // every alpha is 0
};

void Blit(const Canvas& canvas, const SourceImage& source, int x, int y, int mode);
void BlitMasked(const Canvas& canvas, const SourceImage& source, int x, int y, RGBA mask,
                int maskMode, int mode);
// The source mapped onto the quadrilateral with corners top-left, top-right, bottom-right,
// bottom-left. Spans of a single pixel are not drawn; an empty source draws nothing.
void TransformBlit(const Canvas& canvas, const SourceImage& source, const int x[4],
                   const int y[4], int mode);
void TransformBlitMasked(const Canvas& canvas, const SourceImage& source, const int x[4],
                         const int y[4], RGBA mask, int maskMode, int mode);
