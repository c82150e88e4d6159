// Ellipses and circles.
#include <gtest/gtest.h>

#include <random>

#include "graphics/pixels/raster.h"
#include "pixels/pixel_printer.h"
#include "pixels/raster_oracle.h"
#include "pixels/raster_test_support.h"

namespace {

using namespace testing_pixels;

// One drawing and the picture it must give: canvas size, centre, the two radii, and whether the
// filled or the outlined function draws it.
struct EllipseCase {
  const char* name;
  int width, height, cx, cy, rx, ry;
  bool filled;
  std::string picture;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter, so a
// failing case shows its name instead of its raw contents.
void PrintTo(const EllipseCase& c, std::ostream* out) { *out << c.name; }

// An ellipse spans columns cx - rx - 1 to cx + rx, and its rows likewise, so radius 1 about 3
// covers 1 to 4. In "outlined, wide" the columns run from -1 to 10 on a canvas ten wide: the
// widest points fall off both sides, which leaves the four middle rows blank.
const EllipseCase kEllipseCases[] = {
    {"outlined, radius 1", 6, 6, 3, 3, 1, 1, false,
     Rows({"......", "..11..", ".1..1.", ".1..1.", "..11..", "......"})},
    {"filled, radius 1", 6, 6, 3, 3, 1, 1, true,
     Rows({"......", ".1111.", ".1111.", ".1111.", ".1111.", "......"})},
    {"outlined, wide", 10, 8, 5, 4, 5, 3, false,
     Rows({"..111111..", "11......11", "..........", "..........", "..........", "..........",
           "11......11", "..111111.."})},
    {"filled, wide", 10, 8, 5, 4, 5, 3, true,
     Rows({".11111111.", "1111111111", "1111111111", "1111111111", "1111111111", "1111111111",
           "1111111111", ".11111111."})},
    {"filled, tall", 6, 10, 3, 5, 2, 4, true,
     Rows({".1111.", ".1111.", "111111", "111111", "111111", "111111", "111111", "111111",
           ".1111.", ".1111."})},
    // The widest points lie one column beyond each side of the canvas and are clipped.
    {"outlined, clipped at the sides", 6, 6, 3, 3, 3, 2, false,
     Rows({".1111.", "1....1", "......", "......", "1....1", ".1111."})},
    // Both walks fill the rows at Y = 1, so those rows are plotted twice.
    {"filled, rows plotted twice", 6, 6, 3, 3, 3, 2, true,
     Rows({"111111", "222222", "111111", "111111", "222222", "111111"})},
    {"radius 0 draws nothing", 4, 4, 2, 2, 0, 3, true, Rows({"....", "....", "....", "...."})},
};

class EllipseTest : public testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseTest, PlotsExactlyThesePixels) {
  const EllipseCase& c = GetParam();
  // Each digit in the picture is the number of times that pixel was plotted, so a pixel drawn
  // twice fails as surely as a missing one.
  EXPECT_EQ(CountPlots(c.width, c.height,
                       [&](const Canvas& canvas, RGBA color, int mode) {
                         if (c.filled) {
                           DrawFilledEllipse(canvas, c.cx, c.cy, c.rx, c.ry, color, mode);
                         } else {
                           DrawOutlinedEllipse(canvas, c.cx, c.cy, c.rx, c.ry, color, mode);
                         }
                       }),
            c.picture);
}

INSTANTIATE_TEST_SUITE_P(Cases, EllipseTest, testing::ValuesIn(kEllipseCases));

// A circle spans cx - r to cx + r - 1, one pixel less on each axis end than an ellipse of equal
// radii: radius 1 about 3 covers columns 2 and 3 here, where the ellipse covers 1 to 4.
TEST(Circles, RadiusOneIsFourPixels) {
  EXPECT_EQ(CountPlots(7, 7,
                       [](const Canvas& c, RGBA color, int mode) {
                         DrawOutlinedCircle(c, 3, 3, 1, color, false, mode);
                       }),
            Rows({".......", ".......", "..11...", "..11...", ".......", ".......", "......."}));
  EXPECT_EQ(CountPlots(7, 7,
                       [](const Canvas& c, RGBA color, int mode) {
                         DrawFilledCircle(c, 3, 3, 1, color, false, mode);
                         // The circle of radius 0 shares the canvas with the disc. If it plotted
                         // anything, a dot would turn into a digit or a 1 into a 2.
                         DrawOutlinedCircle(c, 3, 3, 0, color, false, mode);
                       }),
            Rows({".......", ".......", "..11...", "..11...", ".......", ".......", "......."}));
}

// The shape shared by the plain, the gradient and the antialiased disc of radius 4 about (5, 5):
// rows and columns 1 to 8.
const std::string kDiscOfFour =
    Rows({"..........", "....11....", "..111111..", "..111111..", ".11111111.", ".11111111.",
          "..111111..", "..111111..", "....11....", ".........."});

TEST(Circles, OutlineAndDiscOfRadiusFour) {
  EXPECT_EQ(CountPlots(10, 10,
                       [](const Canvas& c, RGBA color, int mode) {
                         DrawOutlinedCircle(c, 5, 5, 4, color, false, mode);
                       }),
            Rows({"..........", "....11....", "..11..11..", "..1....1..", ".1......1.",
                  ".1......1.", "..1....1..", "..11..11..", "....11....", ".........."}));
  EXPECT_EQ(CountPlots(10, 10,
                       [](const Canvas& c, RGBA color, int mode) {
                         DrawFilledCircle(c, 5, 5, 4, color, false, mode);
                       }),
            kDiscOfFour);
  // Centre and edge get the same colour, so the mix between them is that colour throughout and the
  // plot counts can be compared with the plain disc's.
  const auto gradient = [](bool antialias) {
    return CountPlots(10, 10, [&](const Canvas& c, RGBA color, int mode) {
      DrawGradientCircle(c, 5, 5, 4, color, color, antialias, mode);
    });
  };
  EXPECT_EQ(gradient(false), kDiscOfFour);
}

// Which pixels a drawing changed, as a picture.
std::string ShapeOf(const ColorMap& drawn, int width, int height) {
  std::string text;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Being in the map is what counts, not the colour stored there: a pixel drawn with alpha 0,
      // such as (1, 5) in the tests below, still shows as 1.
      text += drawn.count({x, y}) ? '1' : '.';
    }
    text += '\n';
  }
  return text;
}

// Distances are counted from 1 on both sides of the centre: columns 5 and 4 are both 1 away, and
// so are rows 5 and 4. In row 5, columns 1, 2 and 3 therefore have squared distances 17, 10 and 5.
// The alpha is 0 beyond the radius, nearly full at 10 and lower again at 5, close to the inner
// limit (r - 2)^2 = 4.
TEST(Circles, AntialiasedOutlineShadesARingOfAlpha) {
  const ColorMap drawn = DrawnColors(10, 10, [](const Canvas& c, int mode) {
    DrawOutlinedCircle(c, 5, 5, 4, MakeRGBA(255, 255, 255, 255), true, mode);
  });
  EXPECT_EQ(ShapeOf(drawn, 10, 10),
            Rows({"..........", "....11....", "..111111..", "..111111..", ".111..111.",
                  ".111..111.", "..111111..", "..111111..", "....11....", ".........."}));
  const std::pair<std::pair<int, int>, int> alphas[] = {
      {{1, 5}, 0}, {{2, 5}, 254}, {{3, 5}, 137}, {{6, 5}, 137}, {{7, 5}, 254}, {{4, 1}, 0}};
  for (const auto& [at, alpha] : alphas) {
    EXPECT_EQ(drawn.at(at), MakeRGBA(255, 255, 255, alpha)) << at.first << ", " << at.second;
  }
  // Radius 1 has no point beyond (r - 2)^2 = 1.
  EXPECT_TRUE(DrawnColors(4, 4, [](const Canvas& c, int mode) {
                DrawOutlinedCircle(c, 2, 2, 1, MakeRGBA(9, 9, 9, 255), true, mode);
              }).empty());
}

TEST(Circles, AntialiasedDiscFadesOnlyAtTheRim) {
  const RGBA color = MakeRGBA(10, 20, 30, 200);
  const ColorMap drawn = DrawnColors(10, 10, [&](const Canvas& c, int mode) {
    DrawFilledCircle(c, 5, 5, 4, color, true, mode);
  });
  EXPECT_EQ(ShapeOf(drawn, 10, 10), kDiscOfFour);
  // Alpha is full up to distance r - 1 = 3 and falls to 0 at r = 4. Pixel (2, 5) has squared
  // distance 9 + 1 = 10, so it gets 200 * (4 - 3.162) = 167 after truncation; (3, 5), at 5, keeps
  // 200, and (1, 5), at 17, gets 0.
  const std::pair<std::pair<int, int>, int> alphas[] = {
      {{1, 5}, 0}, {{2, 5}, 167}, {{3, 5}, 200}, {{4, 5}, 200}, {{8, 5}, 0}, {{4, 1}, 0}};
  for (const auto& [at, alpha] : alphas) {
    EXPECT_EQ(drawn.at(at), MakeRGBA(10, 20, 30, alpha)) << at.first << ", " << at.second;
  }
}

TEST(Circles, GradientFallsFromCentreToEdge) {
  const RGBA centre = MakeRGBA(200, 100, 0, 255), edge = MakeRGBA(0, 0, 100, 255);
  const auto draw = [&](bool antialias) {
    return DrawnColors(10, 10, [&](const Canvas& c, int mode) {
      DrawGradientCircle(c, 5, 5, 4, centre, edge, antialias, mode);
    });
  };
  const ColorMap plain = draw(false), shaded = draw(true);
  // The centre's share is sin((1 - d / r) * pi / 2). At (2, 5), d is the root of 10, so the share
  // is about 0.323: red 200 * 0.323 = 64, green 32 and blue 100 * 0.677 = 67, all truncated.
  // Column 1 lies beyond the radius and takes the edge colour.
  const std::pair<int, RGBA> row5[] = {{1, MakeRGBA(0, 0, 100, 255)},
                                       {2, MakeRGBA(64, 32, 67, 255)},
                                       {3, MakeRGBA(127, 63, 36, 255)},
                                       {4, MakeRGBA(169, 84, 15, 255)}};
  for (const auto& [x, color] : row5) {
    EXPECT_EQ(plain.at({x, 5}), color) << x;
    // The disc covers columns 1 to 8, so column x mirrors to 9 - x; columns 2 and 7 must match.
    EXPECT_EQ(plain.at({9 - x, 5}), color) << 9 - x;
  }
  EXPECT_EQ(shaded.at({1, 5}), MakeRGBA(0, 0, 100, 0));
  // Antialiasing leaves the mixed colour alone and scales alpha: 255 * (4 - 3.162) = 213 here,
  // while (3, 5) is within r - 1 and stays opaque.
  EXPECT_EQ(shaded.at({2, 5}), MakeRGBA(64, 32, 67, 213));
  EXPECT_EQ(shaded.at({3, 5}), MakeRGBA(127, 63, 36, 255));
}

// The filled circle written out plainly: the eight points of every (i, y) of every column.
// (The oracle's disc takes each pixel to be at most one point; this shows it.)
void PlainDisc(TestCanvas& canvas, int cx, int cy, int r) {
  const Canvas& c = canvas.Get();
  const auto plot = [&](int64_t x, int64_t y) {
    // The bounds are inclusive on all four sides. The test has to come before the write, since
    // centres off the canvas yield coordinates that would index outside the pixel vector.
    if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) {
      // Red serves as the plot counter, so the canvas must start out all zero for CountPicture to
      // give true counts.
      canvas.Pixels()[y * canvas.Width() + x].red++;
    }
  };
  oracle::WalkCircle(r, [&](int64_t i, int64_t y) {
    // Each column is filled from the outline down to the diagonal, and the mirrored points supply
    // the other octants. Going on below i would reach pixels that the points with swapped axes
    // already cover, and count them twice.
    for (int64_t row = y; row >= i; --row) {
      oracle::ForEachOctantPixel(cx, cy, i, row, plot);
    }
  });
}

TEST(Circles, FilledDiscMatchesTheEightPointWalkAndCoversEachPixelOnce) {
  std::mt19937 random(29);
  const Clip clip{2, 3, 27, 24};
  for (int round = 0; round < 300; ++round) {
    const int r = 1 + int(random() % 14);
    // Centres run from -5 to 34 and from -5 to 30, so some discs lie partly or wholly outside the
    // clip or the canvas.
    const int cx = int(random() % 40) - 5, cy = int(random() % 36) - 5;
    TestCanvas expected(30, 26, MakeRGBA(0, 0, 0, 0));
    expected.SetClip(clip);
    PlainDisc(expected, cx, cy, r);
    const std::string picture = CountPicture(expected);
    // The plain walk is checked for repeats first; the comparison that follows then carries the
    // same guarantee over to the library's disc.
    ASSERT_EQ(picture.find_first_of("23456789#"), std::string::npos) << "radius " << r;
    ASSERT_EQ(CountPlots(30, 26, clip,
                         [&](const Canvas& c, RGBA color, int mode) {
                           DrawFilledCircle(c, cx, cy, r, color, false, mode);
                         }),
              picture)
        << "centre " << cx << ", " << cy << ", radius " << r;
  }
}

// Drawing through a clipping rectangle changes exactly the pixels inside it, as the same
// drawing over the whole canvas does there: the disc walks skip rows that cannot be seen, and
// this shows they skip nothing visible, for circles much larger than the canvas too.
TEST(Circles, DiscShadesThroughAClipMatchTheUnclippedDrawing) {
  std::mt19937 random(41);
  using Draw = void (*)(const Canvas&, int, int, int);
  // Lambdas without captures convert to plain function pointers, so one loop can run all three.
  // The translucent colours make a pixel blended twice differ from one blended once.
  const Draw draws[] = {
      [](const Canvas& c, int cx, int cy, int r) {
        DrawOutlinedCircle(c, cx, cy, r, MakeRGBA(200, 100, 50, 160), true, BLEND);
      },
      [](const Canvas& c, int cx, int cy, int r) {
        DrawFilledCircle(c, cx, cy, r, MakeRGBA(20, 200, 90, 200), true, BLEND);
      },
      [](const Canvas& c, int cx, int cy, int r) {
        DrawGradientCircle(c, cx, cy, r, MakeRGBA(255, 0, 0, 255), MakeRGBA(0, 0, 255, 90), true,
                           BLEND);
      },
  };
  for (int round = 0; round < 200; ++round) {
    // Odd rounds keep the radius to 12 at most; even rounds go up to 90, well beyond the 40 by 32
    // canvas.
    const int r = 1 + int(random() % (round % 2 ? 12 : 90));
    const int cx = int(random() % 80) - 20, cy = int(random() % 70) - 20;
    // Left is at most 14 and right at least 15, top at most 11 and bottom at least 12, so the clip
    // is never empty; the largest right and bottom, 39 and 31, still lie on the canvas.
    const Clip clip{int(random() % 15), int(random() % 12), 15 + int(random() % 25),
                    12 + int(random() % 20)};
    for (Draw draw : draws) {
      TestCanvas whole(40, 32, MakeRGBA(9, 9, 9, 255));
      TestCanvas clipped(40, 32, MakeRGBA(9, 9, 9, 255));
      clipped.SetClip(clip);
      draw(whole.Get(), cx, cy, r);
      draw(clipped.Get(), cx, cy, r);
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 40; ++x) {
          const bool inside = x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
          ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : MakeRGBA(9, 9, 9, 255))
              << "centre " << cx << ", " << cy << ", radius " << r << ", pixel " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
