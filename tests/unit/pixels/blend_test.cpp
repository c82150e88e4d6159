/*
 * Checks the blend operators at three levels. Tables of worked results fix what each mode gives
 * for one chosen pair of pixels, in the drawn, blitted and masked forms. Random pixels then
 * compare those forms with the plain formulas in the reference namespace. Finally the row
 * functions are compared with the single-pixel forms, so a fault in a row shows up against
 * operators already tested here. The operators write into their first argument, which is why the
 * tests keep taking fresh copies of the destination.
 */
#include "graphics/pixels/blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/pixels/blend_ops.h"
#include "pixels/pixel_printer.h"
#include "pixels/reference_blend.h"

namespace {

// The tables below were worked out from these three colours, so changing any of them invalidates
// every expected value.
constexpr RGBA kDest = MakeRGBA(100, 150, 200, 120);
constexpr RGBA kPaint = MakeRGBA(200, 50, 10, 128);
constexpr RGBA kMask = MakeRGBA(60, 120, 240, 100);

// Every sum is tried, not a sample, because a replacement for division by 255 can be off by one at
// just a few values. At 65534 the quotient is 256, one step before it would become 257.
TEST(Div255, EqualsDivisionUpToTheLargestBlendSum) {
  for (int x = 0; x <= 65534; ++x) {
    ASSERT_EQ(pixels::Div255(x), x / 255) << x;
  }
}

// As an example, BLEND weighs red by alpha 128: (200 * 128 + 100 * 127) / 255 = 150, rounded down.
// The blitted alpha is found in the same way, (128 * 128 + 120 * 127) / 255 = 124, while the drawn
// form gives 255.
struct ModeCase {
  int mode;
  RGBA drawn;    // colour onto pixel
  RGBA blitted;  // pixel onto pixel
};

// kPaint onto kDest in every mode; the two forms differ only in BLEND's alpha.
const ModeCase kModeCases[] = {
    {BLEND, MakeRGBA(150, 99, 104, 255), MakeRGBA(150, 99, 104, 124)},
    {REPLACE, MakeRGBA(200, 50, 10, 128), MakeRGBA(200, 50, 10, 128)},
    {RGB_ONLY, MakeRGBA(200, 50, 10, 120), MakeRGBA(200, 50, 10, 120)},
    {ALPHA_ONLY, MakeRGBA(100, 150, 200, 128), MakeRGBA(100, 150, 200, 128)},
    {ADD, MakeRGBA(200, 175, 205, 120), MakeRGBA(200, 175, 205, 120)},
    {SUBTRACT, MakeRGBA(0, 125, 195, 120), MakeRGBA(0, 125, 195, 120)},
    {MULTIPLY, MakeRGBA(39, 14, 3, 120), MakeRGBA(39, 14, 3, 120)},
    {AVERAGE, MakeRGBA(100, 87, 102, 120), MakeRGBA(100, 87, 102, 120)},
    {INVERT, MakeRGBA(60, 135, 196, 120), MakeRGBA(60, 135, 196, 120)},
};

// The other modes scale the colour by its alpha first. Red 200 at alpha 128 becomes 100, so ADD
// gives 100 + 100 = 200, SUBTRACT gives 0 and MULTIPLY gives 100 * 100 / 255 = 39.
TEST(BlendModes, ColorAndPixelFormsFollowTheTable) {
  for (const ModeCase& c : kModeCases) {
    RGBA drawn = kDest, blitted = kDest;
    BlendColor(drawn, kPaint, c.mode);
    BlendPixel(blitted, kPaint, c.mode);
    EXPECT_EQ(drawn, c.drawn) << "mode " << c.mode;
    EXPECT_EQ(blitted, c.blitted) << "mode " << c.mode;
  }
}

TEST(BlendModes, ModesOutsideTheTableLeaveThePixel) {
  // The table covers modes 0 to 8, so these lie just below, just above and far beyond it. One
  // pixel passes through all three forms, and a change by any of them would show at the end.
  for (int mode : {-1, 9, 100}) {
    RGBA d = kDest;
    BlendColor(d, kPaint, mode);
    BlendPixel(d, kPaint, mode);
    BlendMasked(d, kPaint, kMask, MULTIPLY, mode);
    EXPECT_EQ(d, kDest) << mode;
  }
}

// A mask mode first combines the source colour with the mask, and the blend mode then puts the
// result onto the destination. Each case holds the outcome for three blend modes.
struct MaskCase {
  int maskMode;
  RGBA blend, replace, add;  // kPaint through kMask onto kDest with these blend modes
};

// REPLACE stores the unmasked source alpha (128) whatever the mask does to the weight.
const MaskCase kMaskCases[] = {
    {BLEND, MakeRGBA(120, 116, 154, 123), MakeRGBA(145, 77, 100, 128),
     MakeRGBA(166, 185, 245, 120)},
    {REPLACE, MakeRGBA(84, 138, 215, 123), MakeRGBA(60, 120, 240, 128),
     MakeRGBA(123, 197, 255, 120)},
    {RGB_ONLY, MakeRGBA(79, 134, 220, 124), MakeRGBA(60, 120, 240, 128),
     MakeRGBA(130, 210, 255, 120)},
    {ALPHA_ONLY, MakeRGBA(139, 110, 125, 123), MakeRGBA(200, 50, 10, 128),
     MakeRGBA(178, 169, 203, 120)},
    {ADD, MakeRGBA(238, 167, 244, 127), MakeRGBA(255, 170, 250, 128),
     MakeRGBA(255, 255, 255, 120)},
    {SUBTRACT, MakeRGBA(104, 133, 178, 120), MakeRGBA(140, 0, 0, 128),
     MakeRGBA(115, 150, 200, 120)},
    {MULTIPLY, MakeRGBA(89, 125, 162, 121), MakeRGBA(47, 23, 9, 128),
     MakeRGBA(109, 154, 201, 120)},
    {AVERAGE, MakeRGBA(115, 117, 162, 124), MakeRGBA(130, 85, 125, 128),
     MakeRGBA(165, 192, 255, 120)},
    {INVERT, MakeRGBA(115, 112, 139, 122), MakeRGBA(152, 26, 0, 128),
     MakeRGBA(145, 157, 200, 120)},
    // Outside 0 ... 8 the source goes through unchanged.
    {9, MakeRGBA(150, 99, 104, 124), MakeRGBA(200, 50, 10, 128), MakeRGBA(200, 175, 205, 120)},
    {-1, MakeRGBA(150, 99, 104, 124), MakeRGBA(200, 50, 10, 128),
     MakeRGBA(200, 175, 205, 120)},
};

// Take red under MULTIPLY: 200 * 60 / 255 = 47, which REPLACE stores as it is. The weight is 128 *
// 100 / 255 = 50, so BLEND gives (47 * 50 + 100 * 205) / 255 = 89 and ADD gives 100 + 47 * 50 /
// 255 = 109.
TEST(BlendModes, MaskedFormFollowsTheMaskTable) {
  for (const MaskCase& c : kMaskCases) {
    const std::pair<int, RGBA> expected[] = {{BLEND, c.blend}, {REPLACE, c.replace}, {ADD, c.add}};
    for (const auto& [mode, result] : expected) {
      RGBA d = kDest;
      BlendMasked(d, kPaint, kMask, c.maskMode, mode);
      EXPECT_EQ(d, result) << "mask mode " << c.maskMode << ", mode " << mode;
    }
  }
}

// Half red over white leaves green and blue at 255 * 127 / 255 = 127. The blitted alpha is (128 *
// 128 + 255 * 127) / 255 = 191.
TEST(BlendModes, WorkedExamples) {
  const RGBA white = MakeRGBA(255, 255, 255, 255);
  const RGBA halfRed = MakeRGBA(255, 0, 0, 128);
  RGBA drawn = white, blitted = white;
  BlendColor(drawn, halfRed, BLEND);
  BlendPixel(blitted, halfRed, BLEND);
  EXPECT_EQ(drawn, MakeRGBA(255, 127, 127, 255));
  EXPECT_EQ(blitted, MakeRGBA(255, 127, 127, 191));

  // 100 + 200 stops at 255 instead of wrapping, and the destination keeps its alpha of 77.
  RGBA added = MakeRGBA(100, 100, 100, 77);
  BlendColor(added, MakeRGBA(200, 200, 200, 255), ADD);
  EXPECT_EQ(added, MakeRGBA(255, 255, 255, 77));

  // Form 1 BLEND with a transparent colour still makes the pixel opaque.
  RGBA faint = kDest;
  BlendColor(faint, MakeRGBA(9, 9, 9, 0), BLEND);
  EXPECT_EQ(faint, MakeRGBA(100, 150, 200, 255));
}

// A factor of 255 / 255 changes neither the colour nor the weight, so rounding in the masked path
// must not lose even one step.
TEST(BlendModes, OpaqueWhiteMultiplyMaskEqualsPlainBlit) {
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const RGBA s = MakeRGBA(random() & 255, random() & 255, random() & 255, random() & 255);
    const RGBA d0 = MakeRGBA(random() & 255, random() & 255, random() & 255, random() & 255);
    for (int mode = 0; mode < kNumBlendModes; ++mode) {
      RGBA masked = d0, plain = d0;
      BlendMasked(masked, s, MakeRGBA(255, 255, 255, 255), MULTIPLY, mode);
      BlendPixel(plain, s, mode);
      ASSERT_EQ(masked, plain) << "mode " << mode;
    }
  }
}

RGBA RandomPixel(std::mt19937& random) {
  const uint32_t bits = random();
  return MakeRGBA(bits & 255, (bits >> 8) & 255, (bits >> 16) & 255, bits >> 24);
}

TEST(BlendModes, EveryFormMatchesThePlainFormulaOnRandomPixels) {
  std::mt19937 random(11);
  for (int i = 0; i < 30000; ++i) {
    const RGBA d0 = RandomPixel(random), s = RandomPixel(random), m = RandomPixel(random);
    for (int mode = 0; mode < kNumBlendModes; ++mode) {
      RGBA d = d0;
      BlendColor(d, s, mode);
      ASSERT_EQ(d, reference::Color(d0, s, mode)) << "mode " << mode;
      d = d0;
      BlendPixel(d, s, mode);
      ASSERT_EQ(d, reference::Pixel(d0, s, mode)) << "mode " << mode;
      // The range runs one past each end, so mask modes that leave the source unchanged are
      // compared too.
      for (int maskMode = -1; maskMode <= kNumBlendModes; ++maskMode) {
        d = d0;
        BlendMasked(d, s, m, maskMode, mode);
        ASSERT_EQ(d, reference::Masked(d0, s, m, maskMode, mode))
            << "mask mode " << maskMode << ", mode " << mode;
      }
    }
  }
}

// Rows long enough for the vector loops and their tails, with runs of opaque and transparent
// pixels as well as every alpha value.
std::vector<RGBA> RandomRow(std::mt19937& random, int count) {
  std::vector<RGBA> row(count);
  for (int i = 0; i < count; ++i) {
    row[i] = RandomPixel(random);
    // The alpha follows the position and wraps after 255, so rows of 256 pixels or more start with
    // every value before the runs are written over them.
    row[i].alpha = uint8_t(i);
  }
  // Pixels 3 to 19 and 120 to 136 become opaque, 40 to 56 transparent. The bound on count cuts the
  // runs short in small rows.
  for (int start : {3, 40, 120}) {
    for (int i = start; i < start + 17 && i < count; ++i) {
      row[i].alpha = start == 40 ? 0 : 255;
    }
  }
  // Only the pixels from 180 on are shuffled, which leaves the runs before them whole. The
  // condition also keeps begin() + 180 inside the row.
  if (count > 180) {
    std::shuffle(row.begin() + 180, row.end(), random);
  }
  return row;
}

TEST(RowForms, MatchTheSinglePixelForms) {
  std::mt19937 random(3);
  // Covers an empty row, rows shorter than a vector group, and long rows with different tails.
  for (int count : {0, 1, 7, 256, 300, 301}) {
    const std::vector<RGBA> dest = RandomRow(random, count);
    const std::vector<RGBA> source = RandomRow(random, count);
    // The modes -1 and kNumBlendModes lie outside the table, where a row must stay as it was, just
    // like a single pixel.
    for (int mode = -1; mode <= kNumBlendModes; ++mode) {
      for (RGBA paint : {MakeRGBA(10, 200, 30, 0), MakeRGBA(10, 200, 30, 99),
                         MakeRGBA(10, 200, 30, 255)}) {
        std::vector<RGBA> row = dest, expected = dest;
        FillRow(row.data(), count, paint, mode);
        for (RGBA& pixel : expected) BlendColor(pixel, paint, mode);
        ASSERT_EQ(row, expected) << "fill, mode " << mode << ", count " << count;
      }
      std::vector<RGBA> row = dest, expected = dest;
      BlendRow(row.data(), source.data(), count, mode);
      for (int i = 0; i < count; ++i) BlendPixel(expected[i], source[i], mode);
      ASSERT_EQ(row, expected) << "blend, mode " << mode << ", count " << count;
      row = dest;
      expected = dest;
      // PaintRow takes a colour per pixel but follows the drawn form, so its counterpart is
      // BlendColor and under BLEND its pixels end up opaque.
      PaintRow(row.data(), source.data(), count, mode);
      for (int i = 0; i < count; ++i) BlendColor(expected[i], source[i], mode);
      ASSERT_EQ(row, expected) << "paint, mode " << mode << ", count " << count;
      for (int maskMode : {-1, int(BLEND), int(MULTIPLY), int(INVERT)}) {
        const RGBA mask = MakeRGBA(90, 180, 45, 200);
        row = dest;
        expected = dest;
        BlendMaskedRow(row.data(), source.data(), count, mask, maskMode, mode);
        for (int i = 0; i < count; ++i) BlendMasked(expected[i], source[i], mask, maskMode, mode);
        ASSERT_EQ(row, expected) << "masked, mode " << mode << ", mask mode " << maskMode;
      }
    }
  }
}

}  // namespace
