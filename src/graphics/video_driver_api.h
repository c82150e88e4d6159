/*
 * Describes the driver's interface as two macro lists and turns them into function-pointer types.
 * Each list applies a macro X to its entries, so code that includes this header can expand the
 * same lists for its own purpose, such as declaring members or looking up symbols, and stays in
 * step with the names and signatures here. The first list holds the entry points that must be
 * present, the second those a driver may lack. dlsym matches names only, so a changed result or
 * parameter list must be changed in the drivers too.
 */
#pragma once
// The video driver's entry points: C linkage and exactly these names. The engine loads them
// with dlsym from system/video/<Driver>; drivers/standard32 implements them.
// X(name, result, parameters) for each of the 34 entry points that must all be present.
#include "graphics/pixels/rgba.h"
#include "graphics/video_image.h"

// The parameter list keeps its own parentheses, so its commas do not split it into further macro
// arguments. Array parameters such as int x[4] are plain pointers to the compiler, which makes the
// lengths a promise the caller has to keep. Each line but the last needs its closing backslash,
// and a // comment within the list would swallow the entries after it.
#define VARDEL_DRIVER_ENTRY_POINTS(X)                                                         \
  X(FlipScreen, void, ())                                                                   \
  X(SetClippingRectangle, void, (int x, int y, int w, int h))                               \
  X(GetClippingRectangle, void, (int* x, int* y, int* w, int* h))                           \
  X(CreateImage, VideoImage, (int width, int height, const RGBA* pixels))                   \
  X(GrabImage, VideoImage, (int x, int y, int width, int height))                           \
  X(DestroyImage, void, (VideoImage image))                                                 \
  X(GetImageWidth, int, (VideoImage image))                                                 \
  X(GetImageHeight, int, (VideoImage image))                                                \
  X(BlitImage, void, (VideoImage image, int x, int y, int blendMode))                       \
  X(BlitImageMask, void, (VideoImage image, int x, int y, RGBA mask))                       \
  X(TransformBlitImage, void, (VideoImage image, int x[4], int y[4], int blendMode))        \
  X(TransformBlitImageMask, void, (VideoImage image, int x[4], int y[4], RGBA mask))        \
  X(LockImage, RGBA*, (VideoImage image))                                                   \
  X(UnlockImage, void, (VideoImage image, int flag))                                        \
  X(DirectBlit, void, (int x, int y, int w, int h, const RGBA* pixels, int blendMode))      \
  X(DirectTransformBlit, void,                                                              \
    (int x[4], int y[4], int w, int h, const RGBA* pixels, int blendMode))                  \
  X(DirectGrab, void, (int x, int y, int w, int h, RGBA* pixels))                           \
  X(DrawPoint, void, (int x, int y, RGBA color))                                            \
  X(DrawPointSeries, void, (Point** points, int length, RGBA color))                        \
  X(DrawLine, void, (int x[2], int y[2], RGBA color))                                       \
  X(DrawGradientLine, void, (int x[2], int y[2], RGBA colors[2]))                           \
  X(DrawLineSeries, void, (Point** points, int length, RGBA color, int type))               \
  X(DrawBezierCurve, void, (int x[4], int y[4], double step, RGBA color, int cubic))        \
  X(DrawTriangle, void, (int x[3], int y[3], RGBA color))                                   \
  X(DrawGradientTriangle, void, (int x[3], int y[3], RGBA colors[3]))                       \
  X(DrawPolygon, void, (Point** points, int length, int invert, RGBA color))                \
  X(DrawOutlinedRectangle, void, (int x, int y, int w, int h, int size, RGBA color))        \
  X(DrawRectangle, void, (int x, int y, int w, int h, RGBA color))                          \
  X(DrawGradientRectangle, void, (int x, int y, int w, int h, RGBA colors[4]))              \
  X(DrawOutlinedEllipse, void, (int x, int y, int rx, int ry, RGBA color))                  \
  X(DrawFilledEllipse, void, (int x, int y, int rx, int ry, RGBA color))                    \
  X(DrawOutlinedCircle, void, (int x, int y, int r, RGBA color, int antialias))             \
  X(DrawFilledCircle, void, (int x, int y, int r, RGBA color, int antialias))               \
  X(DrawGradientCircle, void, (int x, int y, int r, RGBA colors[2], int antialias))

// Looked up at each use: a missing InitVideoDriver fails, a missing CloseVideoDriver
// unloads the library instead, a missing ToggleFullScreen counts as success.
// The window handle is the engine's SDL_Window*.
#define VARDEL_DRIVER_OPTIONAL_ENTRY_POINTS(X)                   \
  X(InitVideoDriver, bool, (void* window, int width, int height)) \
  X(CloseVideoDriver, void, ())                                   \
  X(ToggleFullScreen, bool, ())

// X(GetImageWidth, int, (VideoImage image)) becomes typedef int(*GetImageWidthFunction)(VideoImage
// image); the suffix leaves the plain name free for other uses.
#define VARDEL_DRIVER_FUNCTION_TYPE(name, result, parameters) \
  typedef result(*name##Function) parameters;
extern "C" {
// Expanded within extern "C" so that the pointer types have the C linkage of the functions they
// point to. The two lists give 34 + 3 = 37 types.
VARDEL_DRIVER_ENTRY_POINTS(VARDEL_DRIVER_FUNCTION_TYPE)
VARDEL_DRIVER_OPTIONAL_ENTRY_POINTS(VARDEL_DRIVER_FUNCTION_TYPE)
}
