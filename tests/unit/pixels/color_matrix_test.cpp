/*
 * Checks the colour matrix functions against results worked out by hand, for one matrix over a
 * rectangle and for four corner matrices blended across it. A matrix holds three rows of four
 * numbers, for red, green and blue: an offset, then the weights of the red, green and blue inputs,
 * with 255 standing for one. Alpha passes through unchanged. The single form divides by 255 and
 * the four-corner form by 256, so their expected values are not interchangeable.
 */
#include "graphics/pixels/color_matrix.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pixels/pixel_printer.h"

namespace {

// One 32-bit draw supplies all four channels, lowest byte first. The caller's fixed seed makes a
// failing pixel repeatable.
RGBA RandomPixel(std::mt19937& random) {
  const uint32_t bits = random();
  return MakeRGBA(bits & 255, (bits >> 8) & 255, (bits >> 16) & 255, bits >> 24);
}

TEST(ColorMatrix, IdentityLeavesEveryPixel) {
  std::mt19937 random(1);
  for (int i = 0; i < 10000; ++i) {
    const RGBA pixel = RandomPixel(random);
    ASSERT_EQ(ApplyColorMatrix(pixel, kIdentityColorMatrix), pixel);
  }
}

TEST(ColorMatrix, SumsAreCutTowardZeroThenOffsetAndClamped) {
  const RGBA pixel = MakeRGBA(100, 50, 200, 77);
  struct Case {
    ColorMatrix matrix;
    RGBA expected;
  };
  const Case cases[] = {
      // red (128 * 100 + 64 * 50) / 255 + 5 = 67; green -10000 / 255 = -39 (not -40), + 50;
      // blue 200 + 100 clamps to 255; alpha stays.
      {{5, 128, 64, 0, 50, -100, 0, 0, 100, 0, 0, 255}, MakeRGBA(67, 11, 255, 77)},
      // Negative results clamp to 0; offsets alone set a channel.
      {{0, -255, 0, 0, 30, 0, 0, 0, -1, 0, 0, 255}, MakeRGBA(0, 30, 199, 77)},
      // Channels mix across: red from blue, blue from red.
      {{0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}, MakeRGBA(200, 50, 100, 77)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyColorMatrix(pixel, c.matrix), c.expected);
  }
}

TEST(ColorMatrix, RectangleIsClippedToTheImage) {
  constexpr int kWidth = 3, kHeight = 8;
  const RGBA gray = MakeRGBA(10, 10, 10, 255);
  const ColorMatrix brighten{90, 255, 0, 0, 90, 0, 255, 0, 90, 0, 0, 255};
  std::vector<RGBA> pixels(kWidth * kHeight, gray);
  // Rows -5 to 4 and columns 1 to 10 are asked for, which leaves rows 0 to 4 and columns 1 to 2 of
  // the image.
  ApplyColorMatrix(pixels.data(), kWidth, kHeight, 1, -5, 10, 10, brighten);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool changed = x >= 1 && y <= 4;
      EXPECT_EQ(pixels[y * kWidth + x], changed ? MakeRGBA(100, 100, 100, 255) : gray)
          << x << ", " << y;
    }
  }
  // Wholly outside, or empty after clipping: nothing changes.
  struct Rect {
    int x, y, w, h;
  };
  // The rectangles exclude their far edge: the second ends just before column 0 and the last just
  // above row 0. The first starts one past the last column, and the third has no width.
  for (const Rect& r : {Rect{3, 0, 5, 5}, Rect{-4, 0, 4, 5}, Rect{0, 0, 0, 5}, Rect{0, -2, 3, 2}}) {
    std::vector<RGBA> untouched(kWidth * kHeight, gray);
    ApplyColorMatrix(untouched.data(), kWidth, kHeight, r.x, r.y, r.w, r.h, brighten);
    ApplyColorMatrix4(untouched.data(), kWidth, kHeight, r.x, r.y, r.w, r.h, brighten, brighten,
                      brighten, brighten);
    EXPECT_EQ(untouched, std::vector<RGBA>(kWidth * kHeight, gray));
  }
}

TEST(ColorMatrix4, IdentityCornersDivideBy256) {
  const RGBA pixels[] = {MakeRGBA(255, 100, 0, 9), MakeRGBA(1, 128, 254, 200)};
  // A weight of 255 over 256 lowers nonzero channels by one: 255 * 255 / 256 gives 254 and 1 * 255
  // / 256 gives 0.
  const RGBA expected[] = {MakeRGBA(254, 99, 0, 9), MakeRGBA(0, 127, 253, 200)};
  for (int i = 0; i < 2; ++i) {
    RGBA pixel = pixels[i];
    ApplyColorMatrix4(&pixel, 1, 1, 0, 0, 1, 1, kIdentityColorMatrix, kIdentityColorMatrix,
                      kIdentityColorMatrix, kIdentityColorMatrix);
    EXPECT_EQ(pixel, expected[i]);
  }
}

// Corners chosen so that truncating and flooring differ: the rows interpolate with division
// toward zero (-3 / 2 = -1), the columns shift right (-1920 >> 8 = -8).
const ColorMatrix kTopLeft = kIdentityColorMatrix;
const ColorMatrix kTopRight{100, 0, 0, 0, -30, 0, 255, 0, 0, 0, 0, 255};
const ColorMatrix kBottomLeft{-3, 127, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255};
const ColorMatrix kBottomRight{100, 0, 0, 0, -30, 0, 255, 0, 0, 0, 0, 200};

TEST(ColorMatrix4, InterpolatesRowsThenColumns) {
  std::vector<RGBA> pixels(8, MakeRGBA(200, 100, 50, 77));
  // In row 0, column 1, the right-hand weight is 64 of 256. Red gets offset 100 * 64 / 256 = 25
  // and weight 255 * 192 / 256 = 191, so 25 + 200 * 191 / 256 = 174. Green gets 99 - 8 = 91;
  // rounding its offset toward zero would give 92.
  ApplyColorMatrix4(pixels.data(), 4, 2, 0, 0, 4, 2, kTopLeft, kTopRight, kBottomLeft,
                    kBottomRight);
  const std::vector<RGBA> expected = {
      MakeRGBA(199, 99, 49, 77), MakeRGBA(174, 91, 49, 77), MakeRGBA(149, 84, 49, 77),
      MakeRGBA(124, 76, 49, 77), MakeRGBA(148, 99, 49, 77), MakeRGBA(135, 91, 48, 77),
      MakeRGBA(123, 84, 47, 77), MakeRGBA(111, 76, 45, 77)};
  EXPECT_EQ(pixels, expected);
}

TEST(ColorMatrix4, WeightsComeFromTheRectangleBeforeClipping) {
  // The rectangle starts two columns left of the image, so image column 0 is at g = 128.
  std::vector<RGBA> pixels(2, MakeRGBA(200, 100, 50, 77));
  ApplyColorMatrix4(pixels.data(), 2, 1, -2, 0, 4, 1, kTopLeft, kTopRight, kBottomLeft,
                    kBottomRight);
  // These equal the last two pixels of row 0 in the test above, since the image shows columns 2
  // and 3 of the same four-column rectangle.
  EXPECT_EQ(pixels, (std::vector<RGBA>{MakeRGBA(149, 84, 49, 77), MakeRGBA(124, 76, 49, 77)}));
}

TEST(ColorMatrix4, EqualCornersDifferFromTheSingleMatrix) {
  const ColorMatrix m{7, 200, 30, 0, 0, 0, 255, 0, -5, 10, 10, 240};
  RGBA corners = MakeRGBA(180, 90, 45, 255);
  // Green tells the two forms apart: 90 * 255 / 255 stays 90, while 90 * 255 / 256 is cut to 89.
  ApplyColorMatrix4(&corners, 1, 1, 0, 0, 1, 1, m, m, m, m);
  EXPECT_NE(corners, ApplyColorMatrix(MakeRGBA(180, 90, 45, 255), m));
}

}  // namespace
