// Circles, discs and ellipses against the plain oracle, byte for byte: every form, colour and
// blend mode, over a table of centres and radii that sit inside, cross the edges, lie off the
// surface or reach far beyond it, through the whole surface and through a clipping rectangle.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/pixels/raster.h"
#include "pixels/pixel_printer.h"
#include "pixels/raster_oracle.h"
#include "pixels/raster_test_support.h"

namespace {

using namespace testing_pixels;

constexpr int kWidth = 40, kHeight = 32;
// Clip bounds are inclusive, hence the - 1.
const Clip kWhole{0, 0, kWidth - 1, kHeight - 1};
// Cuts into all four sides by different amounts, so a mix-up of two edges or of the axes changes
// the result.
const Clip kInner{3, 2, 30, 25};

// A background whose every pixel differs, so that each blend mode shows.
TestCanvas Background(const Clip& clip) {
  // The pixels are written directly instead of being drawn, so the pattern does not depend on the
  // code under test. Alpha runs from 100 to 170, away from both 0 and 255, which lets a change to
  // it show in either direction.
  TestCanvas canvas(kWidth, kHeight, kBackground);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      canvas.Pixels()[size_t(y) * kWidth + x] = MakeRGBA(x * 7, y * 11, x * y, 100 + x + y);
    }
  }
  canvas.SetClip(clip);
  return canvas;
}

// The alphas cover opaque, half, zero and nearly zero, since blending may treat the extremes apart
// and rounds most visibly at small values.
const RGBA kColors[] = {MakeRGBA(200, 100, 50, 255), MakeRGBA(20, 200, 90, 128),
                        MakeRGBA(255, 255, 255, 0), MakeRGBA(90, 30, 240, 3)};
// The second and third gradients vary alpha as well as colour, in opposite directions, so alpha
// has to be interpolated too.
const RGBA kGradients[][2] = {{MakeRGBA(255, 0, 0, 255), MakeRGBA(0, 0, 255, 255)},
                              {MakeRGBA(10, 200, 30, 200), MakeRGBA(250, 40, 0, 20)},
                              {MakeRGBA(0, 0, 0, 0), MakeRGBA(255, 255, 255, 255)}};
// The nine modes and one that is none of them.
const int kModes[] = {BLEND, REPLACE, RGB_ONLY, ALPHA_ONLY, ADD, SUBTRACT, MULTIPLY, AVERAGE,
                      INVERT, 9};

// One shape, with its centre and radii in pixels. Circles take rx as their radius and leave ry at
// 0.
struct ShapeCase {
  const char* name;
  int cx, cy, rx, ry;  // ry only for ellipses
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

// The square of this radius is 2^48, so distances near such a rim need more than 32 bits.
constexpr int kHuge = 1 << 24;

// The point of a circle of radius r at 45 degrees from its centre lies near (20, 16).
constexpr int Diagonal(int r, int at) { return at - int(r * 0.70710678118654752 + 0.5); }

// The far centres are chosen by where the rim ends up: -10 + 14 = 4 and -985 + 1000 = 15 fall on
// the surface, while -50 + 20 = -30 does not. With the rim below the surface, at row 40 where the
// last row is 31, the disc covers every pixel but the outline none.
const ShapeCase kCircleCases[] = {
    {"radius 1", 20, 16, 1, 0},
    {"radius 2", 20, 16, 2, 0},
    {"radius 3 at an odd place", 7, 9, 3, 0},
    {"radius 9", 19, 15, 9, 0},
    {"crosses the left and top edges", 2, 3, 9, 0},
    {"crosses every edge", 20, 16, 25, 0},
    {"centre off the surface, rim inside", -10, 16, 14, 0},
    {"centre far off, rim inside", -985, 16, 1000, 0},
    {"wholly outside", -50, 16, 20, 0},
    {"huge, rim through the surface", 21 - kHuge, 16, kHuge, 0},
    {"huge, rim through the surface at 45 degrees", Diagonal(kHuge, 20), Diagonal(kHuge, 16),
     kHuge, 0},
    {"huge, rim below the surface", 20, 40 - kHuge, kHuge, 0},
    {"huge, covers everything", 20, 16, kHuge, 0},
};

// Radii of 1 and very unequal radii are listed because one of the outline's two regions then
// shrinks to almost nothing. The huge flat and tall ones show near-straight edges: rows 13 and 19
// for a vertical radius of 3, columns 18 and 22 for a horizontal radius of 2.
const ShapeCase kEllipseCases[] = {
    {"radii 1", 20, 16, 1, 1},
    {"wide", 20, 16, 5, 3},
    {"tall", 20, 16, 3, 9},
    {"flat and thin", 20, 16, 12, 1},
    {"tall and thin", 20, 16, 1, 12},
    // Where the regions meet at a point on both their end lines, both plot it.
    {"regions meeting at a point, radii 3", 20, 16, 3, 3},
    {"regions meeting at a point, radii 7", 20, 16, 7, 7},
    {"regions meeting at a point, radii 9 and 18", 20, 16, 9, 18},
    {"crosses the left and top edges", 3, 4, 10, 7},
    {"crosses every edge", 20, 16, 30, 25},
    {"centre off the surface, rim inside", -20, 10, 30, 8},
    {"wholly outside", 20, -30, 10, 10},
    {"huge, rim through the surface", 21 - kHuge, 16, kHuge, kHuge},
    {"huge and flat", 20, 16, kHuge, 3},
    {"huge and tall", 20, 16, 2, kHuge},
    // Near the point where both regions meet, where the outline's slope is one.
    {"huge, rim through where the regions meet", 20 - 7502882, 16 - 1875720, 1 << 23, 1 << 22},
    {"huge, covers everything", 20, 16, kHuge, kHuge / 2},
};

class CircleOracleTest : public testing::TestWithParam<ShapeCase> {};

// Compares drawn circles with replayed plots for both clips. The oracle's walks run once for each
// clip, because which pixels are plotted depends on shape and clip alone; the mode and colour come
// in only at the replay.
TEST_P(CircleOracleTest, EveryFormColourAndModeMatchesThePlainWalk) {
  const ShapeCase& c = GetParam();
  for (const Clip& clip : {kWhole, kInner}) {
    // Nothing is drawn on this canvas; it only gives the oracle the surface size and clip.
    TestCanvas probe = Background(clip);
    const oracle::Plots outline = oracle::CirclePlots(probe.Get(), c.cx, c.cy, c.rx);
    const oracle::Plots disc = oracle::DiscPlots(probe.Get(), c.cx, c.cy, c.rx);
    // Shades depend on the radius and on each plot's squared distance d2, so one object serves all
    // colours and modes.
    const oracle::CircleShades shades{c.rx};
    for (const int mode : kModes) {
      // Draws and replays on two fresh backgrounds, since blending depends on what is already
      // there. The ASSERT leaves only this lambda, so the remaining forms and modes are still
      // checked after a mismatch.
      const auto check = [&](const char* form, auto&& draw, auto&& expect) {
        TestCanvas drawn = Background(clip), expected = Background(clip);
        draw(drawn.Get());
        expect(expected.Get());
        ASSERT_EQ(drawn.Pixels(), expected.Pixels()) << form << ", mode " << mode;
      };
      for (const RGBA color : kColors) {
        for (const bool antialias : {false, true}) {
          // The same disc plots serve with and without antialiasing: the flag changes the shade of
          // a pixel, not which pixels are visited.
          check(
              "filled", [&](const Canvas& canvas) {
                DrawFilledCircle(canvas, c.cx, c.cy, c.rx, color, antialias, mode);
              },
              [&](const Canvas& canvas) {
                oracle::Replay(canvas, disc, mode, [&](const oracle::Plot& p) {
                  return shades.Filled(p.d2, color, antialias);
                });
              });
        }
        // The plain outline has its own walk and a single colour, so no shade is computed from the
        // distance.
        check(
            "outlined", [&](const Canvas& canvas) {
              DrawOutlinedCircle(canvas, c.cx, c.cy, c.rx, color, false, mode);
            },
            [&](const Canvas& canvas) { oracle::Replay(canvas, outline, color, mode); });
        // The antialiased outline is compared with the disc's plots, not the outline's: it visits
        // the whole disc and Ring picks each pixel's colour from its distance. Replaying the thin
        // outline here would miss the soft pixels beside the rim.
        check(
            "outlined, antialiased", [&](const Canvas& canvas) {
              DrawOutlinedCircle(canvas, c.cx, c.cy, c.rx, color, true, mode);
            },
            [&](const Canvas& canvas) {
              oracle::Replay(canvas, disc, mode,
                             [&](const oracle::Plot& p) { return shades.Ring(p.d2, color); });
            });
      }
      for (const auto& colors : kGradients) {
        for (const bool antialias : {false, true}) {
          check(
              "gradient", [&](const Canvas& canvas) {
                DrawGradientCircle(canvas, c.cx, c.cy, c.rx, colors[0], colors[1], antialias,
                                   mode);
              },
              [&](const Canvas& canvas) {
                oracle::Replay(canvas, disc, mode, [&](const oracle::Plot& p) {
                  return shades.Gradient(p.d2, colors[0], colors[1], antialias);
                });
              });
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleOracleTest, testing::ValuesIn(kCircleCases));

class EllipseOracleTest : public testing::TestWithParam<ShapeCase> {};

// As with circles, the plots are worked out once per clip and form, then replayed for each mode
// and colour. Ellipses have a single colour and no antialiasing flag, so no shading object is
// needed.
TEST_P(EllipseOracleTest, BothFormsInEveryColourAndModeMatchThePlainWalk) {
  const ShapeCase& c = GetParam();
  for (const Clip& clip : {kWhole, kInner}) {
    TestCanvas probe = Background(clip);
    for (const bool filled : {false, true}) {
      const oracle::Plots plots =
          oracle::EllipsePlots(probe.Get(), c.cx, c.cy, c.rx, c.ry, filled);
      for (const int mode : kModes) {
        for (const RGBA color : kColors) {
          TestCanvas drawn = Background(clip), expected = Background(clip);
          if (filled) {
            DrawFilledEllipse(drawn.Get(), c.cx, c.cy, c.rx, c.ry, color, mode);
          } else {
            DrawOutlinedEllipse(drawn.Get(), c.cx, c.cy, c.rx, c.ry, color, mode);
          }
          oracle::Replay(expected.Get(), plots, color, mode);
          // This ASSERT stands in the test body itself, so the first mismatch ends the case,
          // unlike the one inside the circle test's lambda.
          ASSERT_EQ(drawn.Pixels(), expected.Pixels())
              << (filled ? "filled" : "outlined") << ", mode " << mode;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EllipseOracleTest, testing::ValuesIn(kEllipseCases));

// Many small and middling shapes at random places through random clipping rectangles; the
// plot count picture shows every pixel plotted twice as well as those plotted once.
TEST(CurvesOracle, RandomShapesPlotTheSamePixelsAsThePlainWalks) {
  // The fixed seed makes each round repeatable, and a failure message carries the centre and
  // radii.
  std::mt19937 random(43);
  for (int round = 0; round < 600; ++round) {
    // Each third round allows a radius up to 200, far larger than the surface; the others stay at
    // 20 or less, where whole shapes fit. Adding 1 keeps the radius from being zero.
    const int rx = 1 + int(random() % (round % 3 == 0 ? 200 : 20));
    // Each fourth round uses equal radii, so circular ellipses come up often. Of the rest, each
    // fifth may be up to 200 high.
    const int ry = round % 4 == 0 ? rx : 1 + int(random() % (round % 5 == 0 ? 200 : 20));
    const int cx = int(random() % 80) - 20, cy = int(random() % 70) - 20;
    // The left edge is at most 11 and the right at least 12, the top at most 9 and the bottom at
    // least 10, so the clip is not empty; the maxima 39 and 31 keep it on the surface. Braces
    // evaluate from left to right, which fixes the order of the random draws.
    const Clip clip{int(random() % 12), int(random() % 10), 12 + int(random() % 28),
                    10 + int(random() % 22)};
    TestCanvas probe(kWidth, kHeight, MakeRGBA(0, 0, 0, 0));
    probe.SetClip(clip);
    // Replays the oracle's plots by adding the counter colour to a cleared canvas, so a pixel
    // plotted twice differs from one plotted once. The drawn side is counted through the same
    // clip, and the two pictures compare as strings.
    const auto expect = [&](const oracle::Plots& plots) {
      TestCanvas expected(kWidth, kHeight, MakeRGBA(0, 0, 0, 0));
      expected.SetClip(clip);
      oracle::Replay(expected.Get(), plots, kCounter, ADD);
      return CountPicture(expected);
    };
    const auto drawn = [&](auto&& draw) {
      return CountPlots(kWidth, kHeight, clip, [&](const Canvas& canvas, RGBA color, int mode) {
        draw(canvas, color, mode);
      });
    };
    const std::string where = "centre " + std::to_string(cx) + ", " + std::to_string(cy) +
                              ", radii " + std::to_string(rx) + ", " + std::to_string(ry);
    for (const bool filled : {false, true}) {
      ASSERT_EQ(drawn([&](const Canvas& canvas, RGBA color, int mode) {
                  if (filled) {
                    DrawFilledEllipse(canvas, cx, cy, rx, ry, color, mode);
                  } else {
                    DrawOutlinedEllipse(canvas, cx, cy, rx, ry, color, mode);
                  }
                }),
                expect(oracle::EllipsePlots(probe.Get(), cx, cy, rx, ry, filled)))
          << (filled ? "filled ellipse, " : "outlined ellipse, ") << where;
    }
    // Circles use rx alone, so in these two checks the second radius in the message has no
    // bearing.
    ASSERT_EQ(drawn([&](const Canvas& canvas, RGBA color, int mode) {
                DrawOutlinedCircle(canvas, cx, cy, rx, color, false, mode);
              }),
              expect(oracle::CirclePlots(probe.Get(), cx, cy, rx)))
        << "circle, " << where;
    ASSERT_EQ(drawn([&](const Canvas& canvas, RGBA color, int mode) {
                DrawFilledCircle(canvas, cx, cy, rx, color, false, mode);
              }),
              expect(oracle::DiscPlots(probe.Get(), cx, cy, rx)))
        << "disc, " << where;
  }
}

// Every pair of small radii, whole: each outline and each filled row the walks plot.
TEST(CurvesOracle, EverySmallShapeMatchesThePlainWalks) {
  // The centre is at 42 and the surface ends at 83, so ellipses with radii up to 40 span at most 2
  // to 82 and are not cut at any side.
  constexpr int kSize = 84, kCentre = kSize / 2;
  TestCanvas probe(kSize, kSize, MakeRGBA(0, 0, 0, 0));
  const auto expect = [&](const oracle::Plots& plots) {
    TestCanvas expected(kSize, kSize, MakeRGBA(0, 0, 0, 0));
    oracle::Replay(expected.Get(), plots, kCounter, ADD);
    return CountPicture(expected);
  };
  // All 1600 pairs are tried in both forms, because small radii differ in where the two regions
  // meet and a sample could pass over the rare ones.
  for (int rx = 1; rx <= 40; ++rx) {
    for (int ry = 1; ry <= 40; ++ry) {
      for (const bool filled : {false, true}) {
        ASSERT_EQ(CountPlots(kSize, kSize,
                             [&](const Canvas& canvas, RGBA color, int mode) {
                               if (filled) {
                                 DrawFilledEllipse(canvas, kCentre, kCentre, rx, ry, color, mode);
                               } else {
                                 DrawOutlinedEllipse(canvas, kCentre, kCentre, rx, ry, color,
                                                     mode);
                               }
                             }),
                  expect(oracle::EllipsePlots(probe.Get(), kCentre, kCentre, rx, ry, filled)))
            << (filled ? "filled" : "outlined") << ", radii " << rx << ", " << ry;
      }
    }
  }
  // At the last radius, 42, the extremes lie at 0 and 84. The latter is one past the last column
  // and row, so that circle also touches the clipping on the right and at the bottom.
  for (int r = 1; r <= kCentre; ++r) {
    ASSERT_EQ(CountPlots(kSize, kSize,
                         [&](const Canvas& canvas, RGBA color, int mode) {
                           DrawOutlinedCircle(canvas, kCentre, kCentre, r, color, false, mode);
                         }),
              expect(oracle::CirclePlots(probe.Get(), kCentre, kCentre, r)))
        << "circle, radius " << r;
    ASSERT_EQ(CountPlots(kSize, kSize,
                         [&](const Canvas& canvas, RGBA color, int mode) {
                           DrawFilledCircle(canvas, kCentre, kCentre, r, color, false, mode);
                         }),
              expect(oracle::DiscPlots(probe.Get(), kCentre, kCentre, r)))
        << "disc, radius " << r;
  }
}

// Whole discs of every radius that small discs take from tables, and a few beyond: filled and
// in both gradient forms, against the plain walk.
TEST(CurvesOracle, EveryWholeSmallDiscMatchesThePlainWalk) {
  // Leaves room for radius 70 around the centre at 70, except that its far extremes, at 140, fall
  // one pixel past the last column and row.
  constexpr int kSize = 140, kCentre = kSize / 2;
  const RGBA kGround = MakeRGBA(60, 70, 80, 255);
  // This fill has alpha 128 and the gradient runs from alpha 200 to 20, over an opaque ground.
  // Blending a pixel twice therefore gives a different colour from blending it once, which an
  // opaque fill would hide.
  const RGBA kFill = kColors[1];
  const RGBA kCentreColor = kGradients[1][0], kEdgeColor = kGradients[1][1];
  TestCanvas probe(kSize, kSize, kGround);
  for (int r = 1; r <= 70; ++r) {
    // The plots and shades depend only on the radius, so they are shared by both modes and all
    // three forms.
    const oracle::Plots disc = oracle::DiscPlots(probe.Get(), kCentre, kCentre, r);
    const oracle::CircleShades shades{r};
    for (const int mode : {BLEND, REPLACE}) {
      // Unlike the circle test's helper, this one takes the shade function itself, since all three
      // forms replay the same disc and differ only in how a plot is coloured.
      const auto check = [&](const char* form, auto&& draw, auto&& shade) {
        TestCanvas drawn(kSize, kSize, kGround), expected(kSize, kSize, kGround);
        draw(drawn.Get());
        oracle::Replay(expected.Get(), disc, mode, shade);
        ASSERT_EQ(drawn.Pixels(), expected.Pixels())
            << form << ", radius " << r << ", mode " << mode;
      };
      // Checked without antialiasing only; the antialiased fill is covered by the table of circle
      // cases above.
      check(
          "filled",
          [&](const Canvas& canvas) {
            DrawFilledCircle(canvas, kCentre, kCentre, r, kFill, false, mode);
          },
          [&](const oracle::Plot& p) { return shades.Filled(p.d2, kFill, false); });
      for (const bool antialias : {false, true}) {
        check(
            antialias ? "gradient, antialiased" : "gradient",
            [&](const Canvas& canvas) {
              DrawGradientCircle(canvas, kCentre, kCentre, r, kCentreColor, kEdgeColor,
                                 antialias, mode);
            },
            [&](const oracle::Plot& p) {
              return shades.Gradient(p.d2, kCentreColor, kEdgeColor, antialias);
            });
      }
    }
  }
}

}  // namespace
