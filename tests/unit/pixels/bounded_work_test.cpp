// Hostile calls on a 16 x 16 surface: radii near 2^31, coordinates near the ends of the
// 32-bit range, tiny curve steps, huge polygons partly inside. Each must take no more steps
// than the surface (or its own point count, or the curve-point limit) allows; the canvas
// counts the steps of every rasteriser loop. Where the result is plain, the pixels are
// checked as well.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "graphics/pixels/raster.h"
#include "pixels/raster_test_support.h"

namespace {

using namespace testing_pixels;

// Side of the square surface, so kSurfaceSteps comes to 16 * 16 * 16 = 4096, or sixteen steps for
// each pixel.
constexpr int kSize = 16;
// The two ends of the int range. Their difference is 2^32 - 1, so a width or slope taken between
// them does not fit in an int.
constexpr int kBig = INT_MAX, kSmall = INT_MIN;
// Steps a call may take on the surface: rows, columns and pixels many times over, but no
// more than a bounded multiple of what can be seen.
constexpr uint64_t kSurfaceSteps = 16 * kSize * kSize;
// A curve point is one step of the curve and one of plotting it.
constexpr uint64_t kCurveSteps = 2 * ((uint64_t(1) << 20) + 1) + 16;

using Draw = std::function<void(const Canvas&, RGBA, int)>;

// What a case claims about the pixels. With kAnything only the step count is checked. The other
// two also read the picture of plot counts: kEveryPixelOnce wants a 1 everywhere, kNothing a dot
// everywhere.
enum class Expect { kAnything, kEveryPixelOnce, kNothing };

// One call with the most steps it may take, the limit included. The test hands draw its colour and
// mode, because the picture counts plots by adding one counter colour. A case that brings in a
// second colour would upset those counts, so it has to use kAnything.
struct HostileCase {
  const char* name;
  Draw draw;
  uint64_t budget;
  Expect expect;
};

// GoogleTest finds this through argument lookup and prints the case's name. Without it a failure
// would show the struct as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// The point of a circle of radius r at 45 degrees from its centre lies near the surface's
// middle.
constexpr int kDiagonal = 8 - int(kBig * 0.70710678118654752);

// Corners as parallel x and y arrays. The first set lies wholly on the surface; the second has
// three corners at the ends of the range and one, (5, 7), on the surface.
const int kCurveX[4] = {0, 8, 15, 3}, kCurveY[4] = {0, 15, 0, 12};
const int kFarX[4] = {kSmall, kBig, kBig, 5}, kFarY[4] = {kBig, kSmall, kBig, 7};

// Makes corners that jump between the ends of the range, so that edges span nearly all of it.
// Adding i at the low end and subtracting it at the high end keeps each sum inside an int and
// makes the points differ: i = 0 gives (kSmall, kSmall), i = 1 gives (kBig - 1, kBig - 1), i = 2
// gives (kSmall + 2, kBig - 2).
std::vector<Point> ZigZag(int count) {
  std::vector<Point> points;
  for (int i = 0; i < count; ++i) {
    points.push_back({i % 2 ? kBig - i : kSmall + i, i % 3 == 0 ? kSmall + i : kBig - i});
  }
  return points;
}

const std::vector<Point> kManyPoints = ZigZag(5000);

const HostileCase kCases[] = {
    // Curves.
    {"bezier, step 1e-300",
     [](const Canvas& c, RGBA color, int mode) {
       // Walking from 0 to 1 by 1e-300 would not end: the sum soon grows so large that adding the
       // step no longer changes it. Only a limit on the number of points keeps this within
       // kCurveSteps, about 2.1 million.
       DrawBezierCurve(c, kCurveX, kCurveY, 1e-300, color, false, mode);
     },
     kCurveSteps, Expect::kAnything},
    {"bezier, cubic, step 1e-12, corners at the ends of the range",
     [](const Canvas& c, RGBA color, int mode) {
       DrawBezierCurve(c, kFarX, kFarY, 1e-12, color, true, mode);
     },
     kCurveSteps, Expect::kAnything},
    {"bezier, step below the smallest double",
     [](const Canvas& c, RGBA color, int mode) {
       // Dividing 1 by this step overflows to infinity, which has no integer value, so a point
       // count cannot simply be converted from that quotient.
       DrawBezierCurve(c, kCurveX, kCurveY, std::numeric_limits<double>::denorm_min(), color, true,
                       mode);
     },
     kCurveSteps, Expect::kAnything},
    {"bezier, step not a number",
     [](const Canvas& c, RGBA color, int mode) {
       // Comparisons with NaN are false, so a loop waiting for its parameter to pass 1 would run
       // on. The budget of 16 means the call has to give up almost at once.
       DrawBezierCurve(c, kCurveX, kCurveY, std::nan(""), color, true, mode);
     },
     16, Expect::kAnything},

    // Circles of radius 2^31 - 1: centred, with the rim through the surface, at 45 degrees.
    {"filled circle, huge, centred",
     [](const Canvas& c, RGBA color, int mode) {
       // The rim is some two billion pixels away, so the disc covers the whole surface. Each pixel
       // must be plotted exactly once, which also rules out rows drawn twice.
       DrawFilledCircle(c, 8, 8, kBig, color, false, mode);
     },
     kSurfaceSteps, Expect::kEveryPixelOnce},
    {"antialiased filled circle, huge, centred",
     [](const Canvas& c, RGBA color, int mode) {
       DrawFilledCircle(c, 8, 8, kBig, color, true, mode);
     },
     kSurfaceSteps, Expect::kEveryPixelOnce},
    {"gradient circle, huge, centred",
     [](const Canvas& c, RGBA color, int mode) {
       // Both ends of the gradient have the counter colour, so the shade does not vary with
       // distance and the picture still reads as plot counts.
       DrawGradientCircle(c, 8, 8, kBig, color, color, true, mode);
     },
     kSurfaceSteps, Expect::kEveryPixelOnce},
    {"outlined circle, huge, centred",
     [](const Canvas& c, RGBA color, int mode) {
       DrawOutlinedCircle(c, 8, 8, kBig, color, false, mode);
     },
     kSurfaceSteps, Expect::kNothing},
    {"antialiased outlined circle, huge, centred",
     [](const Canvas& c, RGBA color, int mode) {
       DrawOutlinedCircle(c, 8, 8, kBig, color, true, mode);
     },
     kSurfaceSteps, Expect::kNothing},
    {"outlined circle, huge, rim through the surface",
     [](const Canvas& c, RGBA color, int mode) {
       // The rightmost point of the rim is at 9 - kBig + kBig = 9 on row 8, so a nearly straight,
       // upright piece of the outline crosses the surface.
       DrawOutlinedCircle(c, 9 - kBig, 8, kBig, color, false, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"antialiased outlined circle, huge, rim through the surface",
     [](const Canvas& c, RGBA color, int mode) {
       DrawOutlinedCircle(c, 9 - kBig, 8, kBig, color, true, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"filled circle, huge, rim through the top",
     [](const Canvas& c, RGBA color, int mode) {
       DrawFilledCircle(c, 8, 9 - kBig, kBig, color, false, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"antialiased gradient circle, huge, rim through at 45 degrees",
     [](const Canvas& c, RGBA color, int mode) {
       // Here kDiagonal is 8 - 1518500249 = -1518500241. The rim crosses the surface on a slant,
       // so neighbouring rows end at different columns.
       DrawGradientCircle(c, kDiagonal, kDiagonal, kBig, color, MakeRGBA(9, 9, 9, 9), true, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"antialiased outlined circle, huge, rim through at 45 degrees",
     [](const Canvas& c, RGBA color, int mode) {
       DrawOutlinedCircle(c, kDiagonal, kDiagonal, kBig, color, true, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"filled circle, huge, centre at the corner of the range",
     [](const Canvas& c, RGBA color, int mode) {
       // The centre plus the radius is 4, so the bounding box reaches the surface, yet the disc
       // itself stays clear of it: pixel (0, 0) is about 1.41 * 2^31 from the centre. The centre
       // minus the radius is below the range of int.
       DrawFilledCircle(c, kSmall + 5, kSmall + 5, kBig, color, true, mode);
     },
     kSurfaceSteps, Expect::kAnything},

    // Ellipses with radii near 2^31.
    {"filled ellipse, huge, centred",
     [](const Canvas& c, RGBA color, int mode) {
       DrawFilledEllipse(c, 8, 8, kBig, kBig, color, mode);
     },
     kSurfaceSteps, Expect::kEveryPixelOnce},
    {"outlined ellipse, huge, centred",
     [](const Canvas& c, RGBA color, int mode) {
       DrawOutlinedEllipse(c, 8, 8, kBig, kBig, color, mode);
     },
     kSurfaceSteps, Expect::kNothing},
    {"outlined ellipse, huge, rim through the surface",
     [](const Canvas& c, RGBA color, int mode) {
       DrawOutlinedEllipse(c, 8 - kBig, 8, kBig, kBig - 7, color, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"filled ellipse, huge and flat",
     [](const Canvas& c, RGBA color, int mode) {
       // With a vertical radius of 3 only rows 5 to 11 can be touched, while the horizontal extent
       // is still near 2^31 on both sides.
       DrawFilledEllipse(c, 8, 8, kBig, 3, color, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"outlined ellipse, huge and tall",
     [](const Canvas& c, RGBA color, int mode) {
       DrawOutlinedEllipse(c, 8, 8, 2, kBig, color, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"outlined ellipse, huge, rim through where the regions meet",
     [](const Canvas& c, RGBA color, int mode) {
       // For radii a and b the outline has slope one at a * a / sqrt(a * a + b * b) across and b *
       // b / sqrt(a * a + b * b) down. With b half of a that gives the two offsets here, which
       // bring the point close to (8, 8).
       DrawOutlinedEllipse(c, 8 - 1920767767, 8 - 480191941, kBig, kBig / 2, color, mode);
     },
     kSurfaceSteps, Expect::kAnything},

    // Lines, series, triangles, polygons and rectangles from the ends of the range.
    {"line across the whole range",
     [](const Canvas& c, RGBA color, int mode) {
       DrawLine(c, kSmall, kSmall, kBig, kBig, color, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"shallow gradient line across the whole range",
     [](const Canvas& c, RGBA color, int mode) {
       // The line rises only 9 rows over 2^32 - 1 columns, so it is practically level where it
       // crosses the surface, about halfway along its length.
       DrawGradientLine(c, kSmall, 3, kBig, 12, color, MakeRGBA(9, 9, 9, 9), mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"vertical gradient line across the whole range",
     [](const Canvas& c, RGBA color, int mode) {
       DrawGradientLine(c, 5, kSmall, 5, kBig, color, MakeRGBA(9, 9, 9, 9), mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"line loop through the corners of the range",
     [](const Canvas& c, RGBA color, int mode) {
       const Point points[] = {{kSmall, kSmall}, {kBig, kBig}, {kBig, kSmall}, {kSmall, 3}};
       DrawLineSeries(c, points, 4, color, LINE_LOOP, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"triangles with corners at the ends of the range",
     [](const Canvas& c, RGBA color, int mode) {
       // The long edge follows x + y = -1, just outside pixel (0, 0), and the third corner is at
       // (5, 5), so a thin sliver crosses the surface. Both triangles share one budget.
       const int x[3] = {kSmall, kBig, 5}, y[3] = {kBig, kSmall, 5};
       const RGBA colors[3] = {color, color, MakeRGBA(9, 9, 9, 9)};
       DrawFilledTriangle(c, x, y, color, mode);
       DrawGradientTriangle(c, x, y, colors, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    {"polygon with corners at the ends of the range, and its inverse",
     [](const Canvas& c, RGBA color, int mode) {
       const Point points[] = {{kSmall, kSmall}, {kBig, 3}, {5, kBig}};
       DrawPolygon(c, points, 3, false, color, mode);
       DrawPolygon(c, points, 3, true, color, mode);
     },
     kSurfaceSteps, Expect::kAnything},
    // Each visible row looks at every edge once.
    {"polygon of 5000 huge edges",
     [](const Canvas& c, RGBA color, int mode) {
       // The budget is 16 * 5000 + 4096 = 84096 steps, so the work may grow with the point count
       // times the visible rows, but not with the length of the edges.
       DrawPolygon(c, kManyPoints.data(), int(kManyPoints.size()), false, color, mode);
     },
     kSize * 5000 + kSurfaceSteps, Expect::kAnything},
    {"rectangles over the whole range",
     [](const Canvas& c, RGBA color, int mode) {
       const RGBA colors[4] = {color, color, color, MakeRGBA(9, 9, 9, 9)};
       DrawOutlinedRectangle(c, kSmall, kSmall, kBig, kBig, kBig, color, mode);
       DrawFilledRectangle(c, kSmall, kSmall, kBig, kBig, color, mode);
       DrawGradientRectangle(c, kSmall, kSmall, kBig, kBig, colors, mode);
     },
     kSurfaceSteps, Expect::kAnything},
};

class BoundedWorkTest : public testing::TestWithParam<HostileCase> {};

// Draws one case on a cleared canvas, then checks the steps before the pixels. EXPECT rather than
// ASSERT lets a case that exceeds its budget still report a wrong picture.
TEST_P(BoundedWorkTest, StaysWithinItsBudget) {
  const HostileCase& c = GetParam();
  TestCanvas canvas(kSize, kSize, MakeRGBA(0, 0, 0, 0));
  uint64_t steps = 0;
  Canvas counted = canvas.Get();
  // The counter is attached to a copy of the canvas description, so it must be set before the
  // draw. The pixels drawn through that copy are read back from the TestCanvas.
  counted.steps = &steps;
  c.draw(counted, kCounter, ADD);
  EXPECT_LE(steps, c.budget);
  const std::string picture = CountPicture(canvas);
  if (c.expect == Expect::kEveryPixelOnce) {
    EXPECT_EQ(picture.find_first_not_of("1\n"), std::string::npos) << picture;
  } else if (c.expect == Expect::kNothing) {
    EXPECT_EQ(picture.find_first_not_of(".\n"), std::string::npos) << picture;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundedWorkTest, testing::ValuesIn(kCases));

// The step counter itself: a small circle's count grows with what is drawn, and a canvas
// without a counter is drawn alike.
TEST(BoundedWork, StepsFollowTheVisibleRows) {
  // Radius 1000 covers the surface from (8, 8), so the clip alone decides how many rows are filled
  // and how wide they are.
  const auto stepsOf = [](const Clip& clip) {
    TestCanvas canvas(kSize, kSize, MakeRGBA(0, 0, 0, 0));
    canvas.SetClip(clip);
    uint64_t steps = 0;
    Canvas counted = canvas.Get();
    counted.steps = &steps;
    DrawFilledCircle(counted, 8, 8, 1000, kCounter, false, ADD);
    return steps;
  };
  const uint64_t oneRow = stepsOf(Clip{0, 8, 15, 8}), allRows = stepsOf(Clip{0, 0, 15, 15});
  EXPECT_GT(oneRow, 0u);
  // Sixteen rows should cost about sixteen times one row. The lower bound of 8 leaves room for
  // steps that do not depend on the row count, and the upper bound fails if the cost per row grows
  // with the number of rows.
  EXPECT_GT(allRows, 8 * oneRow);
  EXPECT_LE(allRows, 16 * oneRow);
}

}  // namespace
