// CSurface's in-place transforms: rescale, rotate and the flips.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/surface.h"
#include "graphics/surface_test_support.h"

namespace {

TEST(SurfaceRescale, DoublingRepeatsEachPixelInATwoByTwoBlock) {
  CSurface surface = CoordinateSurface(2, 2);
  ASSERT_TRUE(surface.Rescale(4, 4));
  ASSERT_EQ(surface.GetWidth(), 4);
  ASSERT_EQ(surface.GetHeight(), 4);
  for (int y = 0; y < 4; ++y) {
    // Integer division gives the source: columns 0 and 1 take column 0, columns 2 and 3 take
    // column 1, and rows likewise.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.GetPixel(x, y), CoordinatePixel(x / 2, y / 2));
  }
}

TEST(SurfaceRescale, ShrinkingPicksTheNearestSourcePixelTowardZero) {
  CSurface surface = CoordinateSurface(6, 3);
  ASSERT_TRUE(surface.Rescale(4, 2));
  // scale 4/6: result column i takes source column trunc(i * 1.5).
  const int sourceColumns[4] = {0, 1, 3, 4};
  for (int x = 0; x < 4; ++x) {
    // Result row 1 takes source row trunc(1 * 1.5) = 1. Source columns 2 and 5 and source row 2
    // are picked by no result pixel.
    EXPECT_EQ(surface.GetPixel(x, 1), CoordinatePixel(sourceColumns[x], 1));
  }
}

TEST(SurfaceRescale, EmptyTargetsAndTheSameSizeChangeNothing) {
  // Create makes an empty surface when asked for one, but Rescale treats an empty target as
  // nothing to do and still returns true.
  for (auto [width, height] : {std::pair{0, 5}, {5, 0}, {3, 2}}) {
    CSurface surface = CoordinateSurface(3, 2);
    EXPECT_TRUE(surface.Rescale(width, height));
    EXPECT_TRUE(surface == CoordinateSurface(3, 2)) << width << " by " << height;
  }
}

TEST(SurfaceRescale, NegativeAndHugeSizesFailAndKeepTheSurface) {
  for (auto [width, height] : {std::pair{-1, 4}, {4, -1}, {100000, 100000}}) {
    CSurface surface = CoordinateSurface(3, 2);
    EXPECT_FALSE(surface.Rescale(width, height)) << width << " by " << height;
    EXPECT_TRUE(surface == CoordinateSurface(3, 2));
  }
}

TEST(SurfaceRescale, AnEmptySourceGivesTransparentPixels) {
  CSurface surface;
  ASSERT_TRUE(surface.Create(0, 3));
  // There is no source pixel to pick from, so the new ones are transparent, unlike the opaque
  // black that Resize adds.
  ASSERT_TRUE(surface.Rescale(2, 2));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(surface.GetPixels()[i], kTransparent);
}

TEST(SurfaceRotate, ByZeroKeepsSizeAndPixels) {
  for (bool resize : {false, true}) {
    CSurface surface = CoordinateSurface(7, 4);
    ASSERT_TRUE(surface.Rotate(0, resize));
    EXPECT_TRUE(surface == CoordinateSurface(7, 4)) << "resize " << resize;
  }
}

TEST(SurfaceRotate, QuarterTurnWithResizeOnTenByTen) {
  CSurface surface = CoordinateSurface(10, 10);
  ASSERT_TRUE(surface.Rotate(M_PI / 2, true));
  // The cosine of M_PI / 2 is not exactly 0 in floating point, so this also checks that rounding
  // does not turn the size into 9 or 11.
  ASSERT_EQ(surface.GetWidth(), 10);
  ASSERT_EQ(surface.GetHeight(), 10);
  // Pixel (5, 5) maps to itself: the turn is about the pixel at half the size, which is why the
  // picture ends up one pixel off. Result (3, 1) shows source (9, 3).
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Row y takes source column 10 - y: row 0 is transparent, source column 0 is dropped.
      const RGBA expected = y == 0 ? kTransparent : CoordinatePixel(10 - y, x);
      EXPECT_EQ(surface.GetPixel(x, y), expected) << x << ", " << y;
    }
  }
}

TEST(SurfaceRotate, HalfTurnsAndThreeQuarterTurnsMoveWholePixels) {
  CSurface half = CoordinateSurface(4, 4);
  ASSERT_TRUE(half.Rotate(M_PI, true));
  CSurface threeQuarters = CoordinateSurface(4, 4);
  ASSERT_TRUE(threeQuarters.Rotate(3 * M_PI / 2, true));
  ASSERT_EQ(half.GetWidth(), 4);
  ASSERT_EQ(threeQuarters.GetWidth(), 4);
  // Index 0 would need source row or column 4, past the last one at 3, so the comparison starts at
  // 1.
  for (int y = 1; y < 4; ++y) {
    for (int x = 1; x < 4; ++x) {
      EXPECT_EQ(half.GetPixel(x, y), CoordinatePixel(4 - x, 4 - y)) << x << ", " << y;
      EXPECT_EQ(threeQuarters.GetPixel(y, x), CoordinatePixel(x, 4 - y)) << x << ", " << y;
    }
  }
}

TEST(SurfaceRotate, WithoutResizeTheSizeStaysAndCornersFallOff) {
  CSurface surface = CoordinateSurface(8, 8);
  ASSERT_TRUE(surface.Rotate(M_PI / 4, false));
  EXPECT_EQ(surface.GetWidth(), 8);
  // The corner is about 5.66 pixels from the centre (4, 4), and an eighth of a turn puts its
  // source point that far out along an axis, beyond the edge 4 pixels away. The centre itself
  // stays covered.
  EXPECT_EQ(surface.GetPixel(0, 0), kTransparent);
  EXPECT_EQ(surface.GetPixel(4, 4).alpha, 255);
}

TEST(SurfaceRotate, AnAngleThatIsNoNumberLeavesTheSizeAndClearsThePixels) {
  CSurface surface = CoordinateSurface(3, 3);
  // No size can be derived from NaN, and converting it to an int is undefined in C++. The call
  // still succeeds, even with resizing asked for.
  ASSERT_TRUE(surface.Rotate(NAN, true));
  EXPECT_EQ(surface.GetWidth(), 3);
  EXPECT_TRUE(surface == FilledSurface(3, 3, kTransparent));
}

TEST(SurfaceRotate, ToAHugeSizeFailsAndKeepsTheSurface) {
  // A long thin surface turned by an eighth needs far more than the pixel cap.
  CSurface surface = CoordinateSurface(1 << 20, 1);
  // Each side would be about 1048576 * 0.7071 = 741455, some 2^39 pixels in all.
  EXPECT_FALSE(surface.Rotate(M_PI / 4, true));
  EXPECT_EQ(surface.GetWidth(), 1 << 20);
  EXPECT_EQ(surface.GetPixel(5, 0), CoordinatePixel(5, 0));
}

TEST(SurfaceFlip, MirrorsRowsOrColumnsAndKeepsTheMiddle) {
  CSurface horizontal = CoordinateSurface(3, 2);
  horizontal.FlipHorizontally();
  CSurface vertical = CoordinateSurface(2, 3);
  vertical.FlipVertically();
  // One loop serves both surfaces: x runs along the width of the first and the height of the
  // second. Index 1 of 3 mirrors to 2 - 1 = 1, the middle that stays.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(horizontal.GetPixel(x, y), CoordinatePixel(2 - x, y));
      EXPECT_EQ(vertical.GetPixel(y, x), CoordinatePixel(y, 2 - x));
    }
  }
}

TEST(SurfaceFlip, EmptySurfacesStayEmpty) {
  CSurface surface;
  // No pixels but a height of 4, so the flips have rows to visit with nothing in them.
  ASSERT_TRUE(surface.Create(0, 4));
  surface.FlipHorizontally();
  surface.FlipVertically();
  EXPECT_EQ(surface.GetHeight(), 4);
}

}  // namespace
