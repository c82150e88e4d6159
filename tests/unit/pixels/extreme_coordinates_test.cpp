// Primitives and blits given coordinates near the ends of the 32-bit range draw only inside
// the clipping rectangle; run under the sanitizers, this also shows they do not overflow.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "graphics/pixels/raster.h"
#include "pixels/pixel_printer.h"
#include "pixels/raster_test_support.h"

namespace {

using namespace testing_pixels;

// The distance between these two is 2^32 - 1, which no int can hold, so any width or slope taken
// from them needs a wider type.
constexpr int kBig = INT_MAX, kSmall = INT_MIN;

// Every primitive and blit, with ends, corners and places far outside any canvas.
void DrawEverything(const Canvas& c) {
  const RGBA color = MakeRGBA(10, 20, 30, 200);
  const int mode = BLEND;
  // Two corners lie at opposite ends of the range and the third on the canvas, so the triangle's
  // edges have to be followed into the visible part.
  const int xs[] = {kSmall, kBig, 5}, ys[] = {kBig, kSmall, 5};
  const int quadX[] = {kSmall, kBig, kBig, kSmall}, quadY[] = {kSmall, kSmall, kBig, kBig};
  const Point points[] = {{kSmall, kSmall}, {kBig, kBig}, {kBig, kSmall}, {kSmall, 3}};
  const RGBA colors[4] = {color, MakeRGBA(200, 0, 0, 255), color, MakeRGBA(0, 0, 0, 0)};
  // The pixels stay in a named vector because image is built from a pointer to them and is used by
  // blits to the end of the function.
  const std::vector<RGBA> source(4 * 3, MakeRGBA(50, 60, 70, 128));
  const SourceImage image{source.data(), 4, 3};

  DrawLine(c, kSmall, kSmall, kBig, kBig, color, mode);
  DrawLine(c, kBig, kSmall, kSmall, kBig, color, mode);
  DrawLine(c, kSmall, 4, kBig, 5, color, mode);
  DrawGradientLine(c, kSmall, 3, kBig, 7, color, colors[1], mode);
  DrawGradientLine(c, 4, kSmall, 6, kBig, color, colors[1], mode);
  DrawLineSeries(c, points, 4, color, LINE_LOOP, mode);
  DrawBezierCurve(c, quadX, quadY, 0.01, color, true, mode);
  DrawOutlinedRectangle(c, kSmall, kSmall, kBig, kBig, kBig, color, mode);
  DrawOutlinedRectangle(c, -5, -5, 20, 20, 4, color, mode);
  DrawFilledRectangle(c, kSmall, kSmall, kBig, kBig, color, mode);
  DrawGradientRectangle(c, kSmall, kSmall, kBig, kBig, colors, mode);
  DrawFilledTriangle(c, xs, ys, color, mode);
  DrawGradientTriangle(c, xs, ys, colors, mode);
  DrawPolygon(c, points, 4, false, color, mode);
  DrawPolygon(c, points, 4, true, color, mode);
  DrawFilledEllipse(c, kBig, kSmall, 30, 40, color, mode);
  // The squares of these radii multiply to 3.6e17, far more than 32 bits can hold.
  DrawOutlinedEllipse(c, 5, 5, 30000, 20000, color, mode);
  DrawFilledCircle(c, kSmall, 5, 3, color, false, mode);
  DrawGradientCircle(c, 5, 5, 1000, color, colors[1], true, mode);
  TransformBlit(c, image, quadX, quadY, mode);
  // Swapping the two arrays runs through the same corners in the opposite direction, which mirrors
  // the image.
  TransformBlitMasked(c, image, quadY, quadX, color, ADD, mode);
  Blit(c, image, kBig, kBig, mode);
  Blit(c, image, kSmall, kSmall, mode);
  // The left edge still fits in an int, but adding the image's width of 4 passes INT_MAX.
  BlitMasked(c, image, kBig - 1, 4, color, BLEND, mode);
  // These lines run from edge to edge of the 12 by 12 canvas, so ignoring the clip would mark its
  // border.
  DrawLine(c, 3, 0, 3, 11, color, mode);
  DrawLine(c, 0, 4, 11, 4, color, mode);
  DrawOutlinedCircle(c, 5, 5, 3, color, true, mode);
}

TEST(ExtremeCoordinates, NothingIsDrawnOutsideTheClipRectangle) {
  TestCanvas canvas(12, 12, kBackground);
  // The clip leaves a border two pixels wide on each side, and the loop below looks at that border
  // alone.
  canvas.SetClip(Clip{2, 2, 9, 9});
  DrawEverything(canvas.Get());
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      if (x < 2 || x > 9 || y < 2 || y > 9) {
        ASSERT_EQ(canvas.At(x, y), kBackground) << x << ", " << y;
      }
    }
  }
}

TEST(ExtremeCoordinates, AnEmptyClipRectangleDrawsNothing) {
  // Bounds are inclusive, so a left of 6 with a right of 5 holds no column; the second clip does
  // the same with rows.
  for (const Clip& clip : {Clip{6, 2, 5, 9}, Clip{2, 6, 9, 5}}) {
    TestCanvas canvas(12, 12, kBackground);
    canvas.SetClip(clip);
    DrawEverything(canvas.Get());
    EXPECT_EQ(canvas.Pixels(), std::vector<RGBA>(144, kBackground));
  }
}

}  // namespace
