/*
 * Checks which pixels points, lines, line series and Bezier curves plot, and which colours
 * gradient lines give them. Most tests run from tables: a case holds the arguments and a picture,
 * and the drawing goes through CountPlots, whose digits tell how often each pixel was plotted;
 * colours are compared through DrawnColors instead. The two kinds of line follow different rules:
 * DrawLine plots both ends, while a segment of a series leaves out its last point. Series segments
 * are also compared, over random ends, with a walk that takes each step one by one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "graphics/pixels/raster.h"
#include "pixels/pixel_printer.h"
#include "pixels/raster_test_support.h"

namespace {

using namespace testing_pixels;

TEST(Points, PlotInsideTheClipOnlyAndRepeat) {
  // Of the six points, (-1, 0), (4, 1) and (2, 2) miss the 4 by 2 canvas, and (1, 1) comes twice,
  // hence the 2. The 1 at (0, 0) comes from the single DrawPoint below.
  const Point points[] = {{1, 1}, {3, 0}, {1, 1}, {-1, 0}, {4, 1}, {2, 2}};
  EXPECT_EQ(CountPlots(4, 2, [&](const Canvas& c, RGBA color, int mode) {
              DrawPointSeries(c, points, 6, color, mode);
              DrawPoint(c, 0, 0, color, mode);
              DrawPoint(c, 0, 5, color, mode);
            }),
            Rows({"1..1", ".2.."}));
}

// A line from (x1, y1) to (x2, y2), the canvas and clip it is drawn through, and the expected plot
// counts.
struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  int width, height;
  Clip clip;
  std::string picture;
};

// Stands for no clipping. It is far larger than the canvases here, so it must be cut down to their
// size before use, as LineTest does.
const Clip kWhole{0, 0, 1 << 20, 1 << 20};

// The minor coordinate is rounded half up. In "shallow", y is 2x / 5, or 0, 0.4, 0.8, 1.2, 1.6, 2,
// which gives rows 0, 0, 1, 1, 2, 2. In the next case 0.5 and 1.5 go up to 1 and 2, and drawing
// leftward gives the same pixels.
const LineCase kLineCases[] = {
    {"horizontal, both ends plotted", 0, 0, 3, 0, 5, 2, kWhole, Rows({"1111.", "....."})},
    {"horizontal, clamped at both sides", -10, 5, 10, 5, 5, 7, kWhole,
     Rows({".....", ".....", ".....", ".....", ".....", "11111", "....."})},
    {"vertical, clamped", 2, -5, 2, 20, 4, 3, kWhole, Rows({"..1.", "..1.", "..1."})},
    {"one pixel", 1, 1, 1, 1, 3, 3, kWhole, Rows({"...", ".1.", "..."})},
    {"shallow", 0, 0, 5, 2, 8, 4, kWhole, Rows({"11......", "..11....", "....11..", "........"})},
    {"shallow, rounding half up", 0, 0, 4, 2, 6, 3, kWhole, Rows({"1.....", ".11...", "...11."})},
    {"shallow, drawn leftward", 4, 2, 0, 0, 6, 3, kWhole, Rows({"1.....", ".11...", "...11."})},
    {"steep", 1, 0, 3, 6, 5, 7, kWhole,
     Rows({".1...", ".1...", "..1..", "..1..", "..1..", "...1.", "...1."})},
    {"clipped at every side", -4, -2, 8, 4, 6, 4, kWhole,
     Rows({"1.....", ".11...", "...11.", ".....1"})},
    {"clipped, reversed", 8, 4, -4, -2, 6, 4, kWhole,
     Rows({"1.....", ".11...", "...11.", ".....1"})},
    {"steep, clipped top and bottom", 2, -3, 4, 9, 6, 6, kWhole,
     Rows({"..1...", "..1...", "...1..", "...1..", "....1.", "....1."})},
    {"diagonal through a clip rectangle", 0, 7, 7, 0, 8, 8, Clip{2, 2, 5, 5},
     Rows({"........", "........", ".....1..", "....1...", "...1....", "..1.....", "........",
           "........"})},
    // The ends are moved by truncated steps, which here brings both into one column.
    {"clipped ends collapse into a column", 0, 4, 7, 6, 8, 7, Clip{2, 2, 5, 5},
     Rows({"........", "........", "........", "........", "..1.....", "..1.....",
           "........"})},
    {"wholly outside", -5, -5, -1, 3, 3, 3, kWhole, Rows({"...", "...", "..."})},
    // A surface one pixel wide or high draws no line at all.
    {"one pixel wide", 0, 0, 0, 3, 1, 4, kWhole, Rows({".", ".", ".", "."})},
    {"one pixel high", 0, 0, 3, 0, 4, 1, kWhole, Rows({"...."})},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, PlotsExactlyThesePixels) {
  const LineCase& c = GetParam();
  // Inclusive bounds end at width - 1 and height - 1; without this, kWhole would let the drawing
  // write outside the canvas.
  const Clip clip{c.clip.left, c.clip.top, std::min(c.clip.right, c.width - 1),
                  std::min(c.clip.bottom, c.height - 1)};
  EXPECT_EQ(CountPlots(c.width, c.height, clip,
                       [&](const Canvas& canvas, RGBA color, int mode) {
                         DrawLine(canvas, c.x1, c.y1, c.x2, c.y2, color, mode);
                       }),
            c.picture)
      << c.name;
  // A gradient line covers the same pixels.
  EXPECT_EQ(CountPlots(c.width, c.height, clip,
                       [&](const Canvas& canvas, RGBA color, int mode) {
                         // Both ends get the same colour, so the mix cannot disturb the counts.
                         DrawGradientLine(canvas, c.x1, c.y1, c.x2, c.y2, color, color, mode);
                       }),
            c.picture)
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineTest, testing::ValuesIn(kLineCases));

// A surface one pixel wide takes points although it takes no lines, so the two must not share that
// early exit.
TEST(Points, OnOnePixelWideSurfaceArePlotted) {
  EXPECT_EQ(CountPlots(1, 3,
                       [](const Canvas& c, RGBA color, int mode) {
                         DrawPoint(c, 0, 1, color, mode);
                       }),
            Rows({".", "1", "."}));
}

// Over the four steps used below, red falls by 200 / 4 = 50 and green rises by 100 / 4 = 25 per
// pixel.
constexpr RGBA kFirst = MakeRGBA(200, 0, 0, 255);
constexpr RGBA kSecond = MakeRGBA(0, 100, 0, 255);

TEST(GradientLine, StartsWithTheFirstColourInEveryDirection) {
  const RGBA steps[] = {kFirst, MakeRGBA(150, 25, 0, 255), MakeRGBA(100, 50, 0, 255),
                        MakeRGBA(50, 75, 0, 255), kSecond};
  const auto draw = [](int x1, int y1, int x2, int y2) {
    return DrawnColors(6, 6, [&](const Canvas& c, int mode) {
      DrawGradientLine(c, x1, y1, x2, y2, kFirst, kSecond, mode);
    });
  };
  ColorMap rightward, leftward, steep;
  for (int i = 0; i < 5; ++i) {
    rightward[{i, 0}] = steps[i];
    leftward[{4 - i, 0}] = steps[i];
  }
  // The steep line runs along y: its colours go by row.
  const int steepColumns[] = {0, 0, 1, 1, 1};
  // Along the steep line x is i / 4, or 0, 0.25, 0.5, 0.75, 1; rounded half up, the column changes
  // at row 2.
  for (int i = 0; i < 5; ++i) {
    steep[{steepColumns[i], i}] = steps[i];
  }
  EXPECT_EQ(draw(0, 0, 4, 0), rightward);
  EXPECT_EQ(draw(4, 0, 0, 0), leftward);
  EXPECT_EQ(draw(0, 0, 1, 4), steep);
}

TEST(GradientLine, ColoursAreMeasuredOnTheEndsBeforeClipping) {
  const ColorMap drawn = DrawnColors(3, 2, [](const Canvas& c, int mode) {
    // The line is four steps long and starts two columns left of the canvas. Column 0 is thus
    // halfway and gets (100, 50, 0); measuring from the clipped end would give it kFirst.
    DrawGradientLine(c, -2, 0, 2, 0, kFirst, kSecond, mode);
  });
  EXPECT_EQ(drawn, (ColorMap{{{0, 0}, MakeRGBA(100, 50, 0, 255)},
                             {{1, 0}, MakeRGBA(50, 75, 0, 255)},
                             {{2, 0}, kSecond}}));
  // With both ends in one place there is no distance to mix over: the second colour.
  EXPECT_EQ(DrawnColors(3, 3,
                        [](const Canvas& c, int mode) {
                          DrawGradientLine(c, 1, 1, 1, 1, kFirst, kSecond, mode);
                        }),
            (ColorMap{{{1, 1}, kSecond}}));
}

// The points of one series, how they are joined, and the expected plot counts on a 5 by 5 canvas.
struct SeriesCase {
  const char* name;
  std::vector<Point> points;
  int type;
  std::string picture;
};

// Since a segment omits its last point, the next one can start there without plotting it twice.
// That is why the loop has a single 1 at each corner and the strip lacks (0, 3).
const SeriesCase kSeriesCases[] = {
    {"a segment plots its first point, not its last", {{0, 0}, {3, 0}}, LINE_MULTIPLE,
     Rows({"111..", ".....", ".....", ".....", "....."})},
    {"integer stepping", {{0, 0}, {4, 2}}, LINE_MULTIPLE,
     Rows({"11...", "..11.", ".....", ".....", "....."})},
    {"pairs; an odd last point is left out", {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {4, 4}},
     LINE_MULTIPLE, Rows({"111..", ".....", ".....", ".111.", "....."})},
    {"a strip leaves its final point", {{0, 0}, {3, 0}, {3, 3}, {0, 3}}, LINE_STRIP,
     Rows({"1111.", "...1.", "...1.", ".111.", "....."})},
    {"a loop closes exactly", {{0, 0}, {3, 0}, {3, 3}, {0, 3}}, LINE_LOOP,
     Rows({"1111.", "1..1.", "1..1.", "1111.", "....."})},
    {"a segment of length 0 plots nothing", {{0, 0}, {3, 0}, {3, 0}, {1, 4}}, LINE_STRIP,
     Rows({"1111.", "...1.", "..1..", "..1..", "....."})},
};

void PrintTo(const SeriesCase& c, std::ostream* out) { *out << c.name; }

class LineSeriesTest : public testing::TestWithParam<SeriesCase> {};

TEST_P(LineSeriesTest, PlotsExactlyThesePixels) {
  const SeriesCase& c = GetParam();
  EXPECT_EQ(CountPlots(5, 5,
                       [&](const Canvas& canvas, RGBA color, int mode) {
                         DrawLineSeries(canvas, c.points.data(), int(c.points.size()), color,
                                        c.type, mode);
                       }),
            c.picture)
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineSeriesTest, testing::ValuesIn(kSeriesCases));

// The stepping of one segment written out plainly, every step, for comparison with the
// library's, which skips the steps outside the clipping rectangle.
void PlainSegment(TestCanvas& canvas, Point a, Point b) {
  const Canvas& c = canvas.Get();
  // A segment whose bounding box misses the clip cannot plot anything, so the walk is skipped.
  if (std::max(a.x, b.x) < c.left || std::min(a.x, b.x) > c.right ||
      std::max(a.y, b.y) < c.top || std::min(a.y, b.y) > c.bottom) {
    return;
  }
  // Plain int is enough for ends within 4000 of zero, as the random test supplies; ends near the
  // limits of int would overflow here.
  const int dx = b.x - a.x, dy = b.y - a.y;
  const int sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
  // On a tie x is the main axis, though both coordinates then move at every step.
  const bool xMain = std::abs(dx) >= std::abs(dy);
  const int major = std::max(std::abs(dx), std::abs(dy));
  const int minor = std::min(std::abs(dx), std::abs(dy));
  // The error starts at half the major length, loses minor at each step, and on falling below 0
  // moves the minor axis and regains major. For (0, 0) to (4, 2) it goes 2, 0, then -2 and back to
  // 2, so y first moves as x reaches 2: the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
  int error = major / 2, x = a.x, y = a.y;
  // Stopping before major leaves out the last point, and a segment of length 0 plots nothing.
  for (int i = 0; i < major; ++i) {
    // Steps outside the clip are not plotted but still update the error, so the segment enters the
    // clip in the right phase.
    if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) {
      canvas.Pixels()[y * canvas.Width() + x].red++;
    }
    (xMain ? x : y) += xMain ? sx : sy;
    error -= minor;
    if (error < 0) {
      (xMain ? y : x) += xMain ? sy : sx;
      error += major;
    }
  }
}

TEST(LineSeries, SegmentsReachingFarOutsideMatchPlainStepping) {
  std::mt19937 random(21);
  // Gives whole numbers from -range to range, both included.
  const auto coordinate = [&](int range) { return int(random() % (2 * range + 1)) - range; };
  for (int round = 0; round < 3000; ++round) {
    // Even rounds stay near the 16 by 12 canvas so that many segments cross it; odd rounds reach
    // far outside, which leaves long stretches to skip.
    const int range = round % 2 == 0 ? 40 : 4000;
    const Point a{coordinate(range), coordinate(range)}, b{coordinate(range), coordinate(range)};
    const Clip clip{3, 2, 14, 9};
    TestCanvas expected(16, 12, MakeRGBA(0, 0, 0, 0));
    expected.SetClip(clip);
    PlainSegment(expected, a, b);
    const Point points[] = {a, b};
    const std::string picture =
        CountPlots(16, 12, clip, [&](const Canvas& c, RGBA color, int mode) {
          DrawLineSeries(c, points, 2, color, LINE_MULTIPLE, mode);
        });
    ASSERT_EQ(picture, CountPicture(expected))
        << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
  }
}

TEST(LineSeries, HugeSegmentsDrawOnlyTheirVisiblePart) {
  // Each segment is 4,000,000,000 steps long, more than an int holds and far too many to walk one
  // by one. They cross at (3, 1), which is therefore counted twice.
  const Point points[] = {{-2000000000, 1}, {2000000000, 1}, {3, -2000000000}, {3, 2000000000}};
  EXPECT_EQ(CountPlots(5, 3,
                       [&](const Canvas& c, RGBA color, int mode) {
                         DrawLineSeries(c, points, 4, color, LINE_MULTIPLE, mode);
                       }),
            Rows({"...1.", "11121", "...1."}));
}

// Four points as separate x and y arrays, the parameter step, and the choice of curve. The
// quadratic cases leave the fourth point at 0.
struct BezierCase {
  const char* name;
  int x[4], y[4];
  double step;
  bool cubic;
  std::string picture;
};

// Positions are truncated to whole pixels. In quarter steps the first curve passes (2, 1.875), (4,
// 2.5) and (6, 1.875), plotted in rows 1, 2 and 1. The cubic at one half is (3, 4.5), plotted at
// (3, 4).
const BezierCase kBezierCases[] = {
    {"quadratic in quarter steps", {0, 4, 8, 0}, {0, 5, 0, 0}, 0.25, false,
     Rows({"1.......1.", "..1...1...", "....1.....", "..........", ".........."})},
    {"a step above 1 plots the two ends", {0, 4, 8, 0}, {0, 5, 0, 0}, 2, false,
     Rows({"1.......1.", "..........", "..........", "..........", ".........."})},
    {"a step of 0 is 0.001; repeated points are skipped", {0, 4, 8, 0}, {0, 8, 0, 0}, 0, false,
     Rows({"1......1..", "11....11..", ".1....1...", "..1111....", "....1....."})},
    // Point 1 is the control next to the start, point 3 the one next to the end.
    {"cubic in half steps", {0, 0, 6, 6}, {0, 6, 0, 6}, 0.5, true,
     Rows({"1.....1...", "..........", "..........", "..........", "...1......"})},
};

void PrintTo(const BezierCase& c, std::ostream* out) { *out << c.name; }

class BezierTest : public testing::TestWithParam<BezierCase> {};

TEST_P(BezierTest, PlotsExactlyThesePixels) {
  const BezierCase& c = GetParam();
  EXPECT_EQ(CountPlots(10, 5,
                       [&](const Canvas& canvas, RGBA color, int mode) {
                         DrawBezierCurve(canvas, c.x, c.y, c.step, color, c.cubic, mode);
                       }),
            c.picture)
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BezierTest, testing::ValuesIn(kBezierCases));

}  // namespace
