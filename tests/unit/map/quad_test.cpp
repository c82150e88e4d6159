// The corners of upright and rotated rectangles. Rotated corners are worked out from the
// rotated-rectangle formula by hand (with pi taken as 3.1415927), away from whole numbers.
#include <gtest/gtest.h>

#include <climits>

#include "map/quad.h"

namespace {

void ExpectQuad(const Quad& actual, const Quad& expected) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(actual.x[i], expected.x[i]) << "corner " << i;
    EXPECT_EQ(actual.y[i], expected.y[i]) << "corner " << i;
  }
}

TEST(Quad, RotatedRectangles) {
  struct Case {
    double x, y, w, h, angle;
    Quad corners;
  };
  const Case cases[] = {
      // Centre (25, 40), radius 25, half-angle atan(0.75).
      {10, 20, 30, 40, 0.5, {{21, 47, 28, 2}, {15, 29, 64, 50}}},
      {100.5, 50.25, 16, 16, -0.3, {{98, 113, 118, 103}, {52, 48, 63, 68}}},
      // A rectangle of no size stays at its centre.
      {5, 5, 0, 0, 1.0, {{5, 5, 5, 5}, {5, 5, 5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ", "
                                    << c.angle);
    ExpectQuad(RotatedRectangle(c.x, c.y, c.w, c.h, c.angle), c.corners);
  }
}

TEST(Quad, AtAngleZeroTheShortPiMovesTheBottomCornersInByOnePixel) {
  // 3.1415927 is a little more than pi: the bottom-right corner lands at (39.999999,
  // 60.0000007) and the bottom-left at (9.999999, 59.9999993).
  const Quad corners = RotatedRectangle(10, 20, 30, 40, 0.0);
  EXPECT_EQ(corners.x[2], 39);
  EXPECT_EQ(corners.y[2], 60);
  EXPECT_EQ(corners.x[3], 9);
  EXPECT_EQ(corners.y[3], 59);
}

TEST(Quad, CornersBeyondTheRangeOfIntAreHeldAtItsEnds) {
  ExpectQuad(RotatedRectangle(4.0 * INT_MAX, -4.0 * INT_MAX, 10, 10, 0.25),
             {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}});
  ExpectQuad(UprightRectangle(INT_MAX, INT_MIN, 10, -10),
             {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}});
  ExpectQuad(UprightRectangle(1, 2, 3, 4), {{1, 4, 4, 1}, {2, 2, 6, 6}});
}

}  // namespace
