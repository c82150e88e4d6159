// Rectangles, triangles and polygons.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/pixels/raster.h"
#include "pixels/pixel_printer.h"
#include "pixels/raster_test_support.h"

namespace {

using namespace testing_pixels;

// One rectangle on the 5 x 4 canvas and the plot counts it must leave. The position may lie off
// the canvas, and a zero or negative size is expected to draw nothing.
struct RectangleCase {
  const char* name;
  int x, y, w, h, thickness;  // thickness < 0: filled
  std::string picture;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name.
void PrintTo(const RectangleCase& c, std::ostream* out) { *out << c.name; }

// The clipped cases show the arithmetic: x = -2 with width 9 covers columns -2 to 6, so all five
// columns fill from row 2 down. The outline at x = -1 with width 4 ends at column 2; its left side
// and its bottom row 5 fall outside, which leaves the top row and the right side.
const RectangleCase kRectangleCases[] = {
    {"filled", 1, 1, 3, 2, -1, Rows({".....", ".111.", ".111.", "....."})},
    {"filled, clipped", -2, 2, 9, 5, -1, Rows({".....", ".....", "11111", "11111"})},
    {"filled, width 0", 1, 1, 0, 2, -1, Rows({".....", ".....", ".....", "....."})},
    {"filled, negative height", 1, 1, 2, -2, -1, Rows({".....", ".....", ".....", "....."})},
    {"outlined", 0, 0, 5, 4, 1, Rows({"11111", "1...1", "1...1", "11111"})},
    {"outlined, thickness 0", 0, 0, 5, 4, 0, Rows({".....", ".....", ".....", "....."})},
    {"outlined, clipped", -1, 1, 4, 5, 1, Rows({".....", "111..", "..1..", "..1.."})},
    // Bands wider than half the rectangle: the middle rows get the shared column twice.
    {"outlined, bands overlap", 1, 0, 1, 4, 1, Rows({".1...", ".2...", ".2...", ".1..."})},
};

class RectangleTest : public testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleTest, PlotsExactlyThesePixels) {
  const RectangleCase& c = GetParam();
  EXPECT_EQ(CountPlots(5, 4,
                       [&](const Canvas& canvas, RGBA color, int mode) {
                         if (c.thickness < 0) {
                           DrawFilledRectangle(canvas, c.x, c.y, c.w, c.h, color, mode);
                         } else {
                           DrawOutlinedRectangle(canvas, c.x, c.y, c.w, c.h, c.thickness, color,
                                                 mode);
                         }
                       }),
            c.picture);
  // Four equal corners mix to the same colour everywhere, so the gradient form must plot exactly
  // what the plain fill does. Outlines have no gradient form to compare.
  if (c.thickness < 0) {
    const RGBA same[4] = {kCounter, kCounter, kCounter, kCounter};
    EXPECT_EQ(CountPlots(5, 4,
                         [&](const Canvas& canvas, RGBA, int mode) {
                           DrawGradientRectangle(canvas, c.x, c.y, c.w, c.h, same, mode);
                         }),
              c.picture);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RectangleTest, testing::ValuesIn(kRectangleCases));

// The outline of the full canvas lies wholly outside the clip, so it adds nothing and the counts
// stay at 1. A 2 would mean that the outline had been drawn inside.
TEST(Rectangles, FilledRespectsTheClipRectangle) {
  EXPECT_EQ(CountPlots(5, 4, Clip{1, 1, 3, 2},
                       [](const Canvas& canvas, RGBA color, int mode) {
                         DrawFilledRectangle(canvas, 0, 0, 5, 4, color, mode);
                         DrawOutlinedRectangle(canvas, 0, 0, 5, 4, 1, color, mode);
                       }),
            Rows({".....", ".111.", ".111.", "....."}));
}

TEST(GradientRectangle, MixesDownThenAcrossAndNeverReachesTheLastCorner) {
  // The corners run clockwise from the top left. Pixel (1, 2) is halfway from corner 0 down to
  // corner 3, (100, 50, 50), and (2, 2) is halfway from there to the right edge's (0, 50, 50).
  // Offsets are divided by the full size of 2, so the last pixel stops at one half.
  const RGBA corners[4] = {MakeRGBA(100, 0, 0, 255), MakeRGBA(0, 100, 0, 255),
                           MakeRGBA(0, 0, 100, 255), MakeRGBA(100, 100, 100, 255)};
  EXPECT_EQ(DrawnColors(4, 4,
                        [&](const Canvas& c, int mode) {
                          DrawGradientRectangle(c, 1, 1, 2, 2, corners, mode);
                        }),
            (ColorMap{{{1, 1}, MakeRGBA(100, 0, 0, 255)},
                      {{2, 1}, MakeRGBA(50, 50, 0, 255)},
                      {{1, 2}, MakeRGBA(100, 50, 50, 255)},
                      {{2, 2}, MakeRGBA(50, 50, 50, 255)}}));
}

TEST(GradientRectangle, MeasuresFromTheUnclippedCorner) {
  const RGBA corners[4] = {MakeRGBA(90, 0, 0, 255), MakeRGBA(0, 90, 0, 255),
                           MakeRGBA(0, 0, 90, 255), MakeRGBA(30, 60, 90, 0)};
  // Pixel (0, 0) is one third of the way in both directions. The left edge gives (70, 20, 30, 170)
  // and the right (0, 60, 30, 255); a third of the way across, this is (46, 33, 30, 198) after
  // truncation. Measured from the visible corner it would be corner 0 itself.
  EXPECT_EQ(DrawnColors(2, 2,
                        [&](const Canvas& c, int mode) {
                          DrawGradientRectangle(c, -1, -1, 3, 3, corners, mode);
                        }),
            (ColorMap{{{0, 0}, MakeRGBA(46, 33, 30, 198)},
                      {{1, 0}, MakeRGBA(23, 46, 30, 226)},
                      {{0, 1}, MakeRGBA(33, 36, 60, 141)},
                      {{1, 1}, MakeRGBA(16, 33, 60, 198)}}));
}

// Corner i is (x[i], y[i]). The clip is part of the case because it also decides whether the
// middle row is plotted once or twice.
struct TriangleCase {
  const char* name;
  int x[3], y[3];
  Clip clip;
  std::string picture;
};

void PrintTo(const TriangleCase& c, std::ostream* out) { *out << c.name; }

// Clip bounds are inclusive, so 11 is the last column and row of the 12 x 12 canvas.
const Clip kWholeCanvas{0, 0, 11, 11};

// In the first case the slanted edge is at column 10 - y, which is itself left out: row 0 has ten
// pixels, row 9 has one and row 10 none. In the second, the edge reaches column 2 in row 1 and
// column 6 in row 3; row 3 belongs to both halves and so counts 2. Flat triangles draw nothing.
const TriangleCase kTriangleCases[] = {
    {"right exclusive, the bottom corner's row empty", {0, 10, 0}, {0, 0, 10}, kWholeCanvas,
     Rows({"1111111111..", "111111111...", "11111111....", "1111111.....", "111111......",
           "11111.......", "1111........", "111.........", "11..........", "1...........",
           "............", "............"})},
    {"the middle row is plotted twice", {0, 6, 0}, {0, 3, 6}, kWholeCanvas,
     Rows({"............", "11..........", "1111........", "222222......", "1111........",
           "11..........", "............", "............", "............", "............",
           "............", "............"})},
    {"corner order does not matter", {0, 6, 0}, {6, 3, 0}, kWholeCanvas,
     Rows({"............", "11..........", "1111........", "222222......", "1111........",
           "11..........", "............", "............", "............", "............",
           "............", "............"})},
    // A half clipped to a single row is skipped, so the middle row is plotted once.
    {"upper half clipped to one row", {0, 6, 0}, {0, 3, 6}, Clip{0, 3, 11, 11},
     Rows({"............", "............", "............", "111111......", "1111........",
           "11..........", "............", "............", "............", "............",
           "............", "............"})},
    {"upper half clipped to two rows", {0, 6, 0}, {0, 3, 6}, Clip{0, 2, 11, 11},
     Rows({"............", "............", "1111........", "222222......", "1111........",
           "11..........", "............", "............", "............", "............",
           "............", "............"})},
    {"clipped columns", {0, 6, 0}, {0, 3, 6}, Clip{2, 0, 4, 11},
     Rows({"............", "............", "..11........", "..222.......", "..11........",
           "............", "............", "............", "............", "............",
           "............", "............"})},
    {"flat", {0, 3, 5}, {2, 2, 2}, kWholeCanvas,
     Rows({"............", "............", "............", "............", "............",
           "............", "............", "............", "............", "............",
           "............", "............"})},
};

class TriangleTest : public testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleTest, PlotsExactlyThesePixels) {
  const TriangleCase& c = GetParam();
  EXPECT_EQ(CountPlots(12, 12, c.clip,
                       [&](const Canvas& canvas, RGBA color, int mode) {
                         DrawFilledTriangle(canvas, c.x, c.y, color, mode);
                       }),
            c.picture);
  // With equal corner colours the gradient form has to match the plain one pixel for pixel,
  // including the row that is plotted twice.
  const RGBA same[3] = {kCounter, kCounter, kCounter};
  EXPECT_EQ(CountPlots(12, 12, c.clip,
                       [&](const Canvas& canvas, RGBA, int mode) {
                         DrawGradientTriangle(canvas, c.x, c.y, same, mode);
                       }),
            c.picture);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriangleTest, testing::ValuesIn(kTriangleCases));

TEST(GradientTriangle, MixesAlongTheEdgesThenAcrossEachSpan) {
  const int x[3] = {0, 4, 1}, y[3] = {0, 1, 4};
  const RGBA colors[3] = {MakeRGBA(240, 0, 0, 255), MakeRGBA(0, 240, 0, 255),
                          MakeRGBA(0, 0, 240, 255)};
  // Row 1 is the middle row: the lower half draws it last.
  EXPECT_EQ(DrawnColors(5, 5,
                        [&](const Canvas& c, int mode) {
                          DrawGradientTriangle(c, x, y, colors, mode);
                        }),
            (ColorMap{{{0, 1}, MakeRGBA(180, 0, 60, 255)},
                      {{1, 1}, MakeRGBA(120, 80, 40, 255)},
                      {{2, 1}, MakeRGBA(60, 160, 20, 255)},
                      {{3, 1}, MakeRGBA(0, 240, 0, 255)},
                      {{1, 2}, MakeRGBA(120, 0, 120, 255)},
                      {{2, 2}, MakeRGBA(0, 160, 80, 255)},
                      {{1, 3}, MakeRGBA(60, 0, 180, 255)}}));
}

// An upright edge counts for a pixel in its own column, so column 0 crosses both sides and is
// outside, while column 4 crosses one and is inside. Row 4 is outside because an edge leaves out
// its lower end. Inverting fills the rest of the bounding box, columns and rows 0 to 4, and
// nothing beyond it.
TEST(Polygon, SquareCoversItsInsideByTheEvenOddRule) {
  const Point square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const auto draw = [&](bool invert) {
    return CountPlots(6, 6, [&](const Canvas& c, RGBA color, int mode) {
      DrawPolygon(c, square, 4, invert, color, mode);
    });
  };
  EXPECT_EQ(draw(false), Rows({".1111.", ".1111.", ".1111.", ".1111.", "......", "......"}));
  EXPECT_EQ(draw(true), Rows({"1.....", "1.....", "1.....", "1.....", "11111.", "......"}));
}

// The even-odd test of one pixel written out plainly.
bool PlainInside(const std::vector<Point>& points, int x, int y) {
  bool inside = false;
  const int n = int(points.size());
  for (int i = 0; i < n; ++i) {
    const Point& a = points[i];
    // Each corner is joined to the one before it, and corner 0 to the last, which closes the
    // outline.
    const Point& b = points[i == 0 ? n - 1 : i - 1];
    // The half-open range counts a corner shared by a rising and a falling stretch consistently.
    // It also shuts out level edges, so the division below never has a zero divisor.
    if (y >= std::min(a.y, b.y) && y < std::max(a.y, b.y)) {
      const long double crossing =
          a.x + (long double)(b.x - a.x) * (y - a.y) / (long double)(b.y - a.y);
      // An edge with both ends at or right of the pixel counts even when it passes through it;
      // otherwise the crossing must lie strictly to the right.
      if ((a.x >= x && b.x >= x) || x < crossing) {
        inside = !inside;
      }
    }
  }
  return inside;
}

TEST(Polygon, RandomPolygonsMatchThePerPixelTest) {
  // A fixed seed gives the same polygons on every run, so the round number in a failure message is
  // enough to find the polygon again.
  std::mt19937 random(17);
  // The clip leaves a margin on every side of the 20 x 16 canvas, where a stray plot would show
  // up.
  const Clip clip{2, 1, 17, 13};
  for (int round = 0; round < 400; ++round) {
    // Three to eight corners, in any order, so outlines may cross themselves.
    std::vector<Point> points(3 + round % 6);
    for (Point& p : points) {
      // Columns run from -3 to 22 and rows from -3 to 16, beyond the canvas on every side. The
      // conversion to int comes before the subtraction, which would wrap in unsigned arithmetic.
      p = Point{int(random() % 26) - 3, int(random() % 20) - 3};
    }
    const bool invert = round % 3 == 0;
    int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    TestCanvas expected(20, 16, MakeRGBA(0, 0, 0, 0));
    // Only the bounding box cut to the clip is visited, since an inverted polygon fills no further
    // than its box either.
    for (int y = std::max(minY, clip.top); y <= std::min(maxY, clip.bottom); ++y) {
      for (int x = std::max(minX, clip.left); x <= std::min(maxX, clip.right); ++x) {
        if (PlainInside(points, x, y) != invert) {
          // A red value of 1 stands for one plot, so the comparison also catches pixels that are
          // drawn twice.
          expected.Pixels()[y * 20 + x].red = 1;
        }
      }
    }
    ASSERT_EQ(CountPlots(20, 16, clip,
                         [&](const Canvas& c, RGBA color, int mode) {
                           DrawPolygon(c, points.data(), int(points.size()), invert, color,
                                       mode);
                         }),
              CountPicture(expected))
        << "round " << round;
  }
}

}  // namespace
