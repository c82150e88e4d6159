// The row kernels, plain and vector, against the plain formula.
#include "graphics/pixels/blend_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pixels/pixel_printer.h"
#include "pixels/reference_blend.h"

namespace {

// One set of row functions under test. The name labels failures and becomes the last part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Kernels {
  const char* name;
  pixels::BlendRowKernel blendRow;
  pixels::FillRowKernel fillRow;
  pixels::PaintRowKernel paintRow;
  bool needsAvx2;
};

// Each entry here runs through all the parameterised tests below, so a further implementation of
// the three kernels needs only a further entry.
const Kernels kKernels[] = {
    {"plain", pixels::BlendRowBlendPlain, pixels::FillRowBlendPlain, pixels::PaintRowBlendPlain,
     false},
    {"sse2", pixels::BlendRowBlendSse2, pixels::FillRowBlendSse2, pixels::PaintRowBlendSse2,
     false},
    {"avx2", pixels::BlendRowBlendAvx2, pixels::FillRowBlendAvx2, pixels::PaintRowBlendAvx2,
     true},
};

class BlendKernelTest : public testing::TestWithParam<Kernels> {
protected:
  // A skip in SetUp keeps the test body from running, so AVX2 instructions are not executed on a
  // processor that lacks them, where they would end the whole test program.
  void SetUp() override {
    if (GetParam().needsAvx2 && !pixels::CpuHasAvx2()) {
      GTEST_SKIP() << "this processor has no AVX2";
    }
  }
};

// One 32-bit draw supplies all four channels, lowest byte first: 0x80FF0010 gives red 16, green 0,
// blue 255 and alpha 128. The generators have fixed seeds, so a failing round comes back on the
// next run.
RGBA RandomPixel(std::mt19937& random) {
  const uint32_t bits = random();
  return MakeRGBA(bits & 255, (bits >> 8) & 255, (bits >> 16) & 255, bits >> 24);
}

TEST_P(BlendKernelTest, BlendRowGivesTheFormulaForEveryAlpha) {
  std::mt19937 random(5);
  // Every source alpha in every lane position, plus whole groups of opaque and transparent
  // pixels, which the vector kernels treat separately.
  for (int round = 0; round < 400; ++round) {
    // Lengths of 256 to 274 hold every alpha at least once and leave tails of different sizes
    // after the last whole vector group.
    const int count = 256 + round % 19;
    std::vector<RGBA> source(count), dest(count);
    for (int i = 0; i < count; ++i) {
      source[i] = RandomPixel(random);
      // The cast wraps at 256, and adding the round moves each alpha along by one pixel per round.
      // Over 400 rounds every position therefore meets all 256 values.
      source[i].alpha = uint8_t(i + round);
      dest[i] = RandomPixel(random);
    }
    // Pixels 32 to 47 become opaque and 64 to 79 transparent. Every third round is left alone, so
    // that the same positions are also tested with mixed alphas.
    for (int i = 0; i < 16 && round % 3 != 0; ++i) {
      source[32 + i].alpha = 255;
      source[64 + i].alpha = 0;
    }
    // The expected row has to be worked out first, because the kernel overwrites dest.
    std::vector<RGBA> expected(count);
    for (int i = 0; i < count; ++i) {
      expected[i] = reference::Pixel(dest[i], source[i], BLEND);
    }
    GetParam().blendRow(dest.data(), source.data(), count);
    ASSERT_EQ(dest, expected) << GetParam().name << ", round " << round;
  }
}

TEST_P(BlendKernelTest, FillRowGivesTheFormulaForEveryAlpha) {
  std::mt19937 random(9);
  for (int alpha = 0; alpha < 256; ++alpha) {
    for (int round = 0; round < 8; ++round) {
      // Every length up to 40, whose last group overlaps the one before, and long rows.
      const int count = round == 0 ? alpha % 41 : 64 + round * 3;
      RGBA paint = RandomPixel(random);
      paint.alpha = uint8_t(alpha);
      // Alphas 0, 41, 82 and so on give a count of 0 in the first round, so the kernel must also
      // accept an empty row.
      std::vector<RGBA> dest(count), expected(count);
      for (int i = 0; i < count; ++i) {
        dest[i] = RandomPixel(random);
        expected[i] = reference::Color(dest[i], paint, BLEND);
      }
      GetParam().fillRow(dest.data(), count, paint);
      ASSERT_EQ(dest, expected) << GetParam().name << ", alpha " << alpha;
    }
  }
}

TEST_P(BlendKernelTest, PaintRowGivesTheFormulaForEveryAlpha) {
  std::mt19937 random(7);
  // As for BlendRow, but a drawn colour makes its pixel opaque whatever its alpha. The first
  // rounds take every length up to 40, whose last group overlaps the one before, some of
  // them wholly opaque.
  for (int round = 0; round < 400; ++round) {
    // Later rounds have at least 256 pixels, as the runs written at 32 and 64 below require.
    const int count = round <= 40 ? round : 256 + round % 19;
    std::vector<RGBA> colors(count), dest(count), expected(count);
    for (int i = 0; i < count; ++i) {
      colors[i] = RandomPixel(random);
      // Among the short rows, rounds 1, 4, 7 and on to 40 are wholly opaque; elsewhere the alpha
      // wraps as in the BlendRow test.
      colors[i].alpha = uint8_t(round <= 40 && round % 3 == 1 ? 255 : i + round);
      dest[i] = RandomPixel(random);
    }
    // The test for round > 40 keeps these writes inside the row, since the short rows end before
    // pixel 79.
    for (int i = 0; i < 16 && round > 40 && round % 3 != 0; ++i) {
      colors[32 + i].alpha = 255;
      colors[64 + i].alpha = 0;
    }
    for (int i = 0; i < count; ++i) {
      expected[i] = reference::Color(dest[i], colors[i], BLEND);
    }
    GetParam().paintRow(dest.data(), colors.data(), count);
    ASSERT_EQ(dest, expected) << GetParam().name << ", round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKernels, BlendKernelTest, testing::ValuesIn(kKernels),
                         [](const testing::TestParamInfo<Kernels>& info) {
                           return std::string(info.param.name);
                         });

TEST(CombineKernels, EveryModeGivesTheFormulaForEveryAlpha) {
  std::mt19937 random(13);
  for (int mode : {int(ADD), int(SUBTRACT), int(MULTIPLY), int(AVERAGE), int(INVERT)}) {
    // Checked before any kernel is fetched, because the function returned for the mode is called
    // directly further down.
    ASSERT_TRUE(pixels::HasCombineKernel(mode));
    for (int round = 0; round < 64; ++round) {
      const int count = 256 + round % 7;
      std::vector<RGBA> source(count), dest(count), expected(count);
      for (int i = 0; i < count; ++i) {
        source[i] = RandomPixel(random);
        source[i].alpha = uint8_t(i);
        dest[i] = RandomPixel(random);
        expected[i] = reference::Pixel(dest[i], source[i], mode);
      }
      // This blends dest in place, and the fills below start from the blended row. Their expected
      // values are computed from that same row, so the two parts stay consistent.
      pixels::BlendRowCombineSse2(dest.data(), source.data(), count, mode);
      ASSERT_EQ(dest, expected) << "mode " << mode;

      RGBA paint = RandomPixel(random);
      // Each round takes four paint alphas, 0 to 3 in round 0 and 252 to 255 in round 63, so the
      // 64 rounds cover all 256 once.
      for (int alpha = round * 4; alpha < round * 4 + 4; ++alpha) {
        paint.alpha = uint8_t(alpha);
        for (int i = 0; i < count; ++i) {
          expected[i] = reference::Color(dest[i], paint, mode);
        }
        // Filled on a copy, because dest must stay the unchanged input for the next alpha.
        std::vector<RGBA> filled = dest;
        pixels::FillRowCombineKernelSse2(mode)(filled.data(), count, paint);
        ASSERT_EQ(filled, expected) << "mode " << mode << ", alpha " << alpha;
      }
    }
  }
}

TEST(MaskedMultiplyBlendKernel, GivesTheFormulaForEveryAlphaOfSourceAndMask) {
  std::mt19937 random(15);
  for (int maskAlpha = 0; maskAlpha < 256; ++maskAlpha) {
    RGBA mask = RandomPixel(random);
    mask.alpha = uint8_t(maskAlpha);
    const int count = 256 + maskAlpha % 5;
    std::vector<RGBA> source(count), dest(count), expected(count);
    for (int i = 0; i < count; ++i) {
      source[i] = RandomPixel(random);
      source[i].alpha = uint8_t(i < 8 ? 0 : i);  // a first group wholly transparent
      dest[i] = RandomPixel(random);
      expected[i] = reference::Masked(dest[i], source[i], mask, MULTIPLY, BLEND);
    }
    // Both kernels write in place, so the plain one gets its own copy and the two start from equal
    // rows.
    std::vector<RGBA> plain = dest;
    pixels::BlendMaskedRowMultiplyBlendPlain(plain.data(), source.data(), count, mask);
    pixels::BlendMaskedRowMultiplyBlendSse2(dest.data(), source.data(), count, mask);
    ASSERT_EQ(plain, expected) << "mask alpha " << maskAlpha;
    ASSERT_EQ(dest, expected) << "mask alpha " << maskAlpha;
  }
}

// Every start within a 32-byte line (the kernels align their stores) and every length up to a
// few loop rounds: fill(rows, count, paint) must store the paint in the `count` pixels from
// each row's start and in no other.
template <typename Fill>
void ExpectSolidFills(const char* name, Fill&& fill) {
  // The two colours differ in every channel, so a pixel that was only partly stored shows up as
  // well.
  constexpr RGBA kBefore = MakeRGBA(1, 2, 3, 4), kPaint = MakeRGBA(9, 8, 7, 6);
  for (int start = 0; start < 8; ++start) {
    for (int count = 0; count <= 100; ++count) {
      // The 16 extra pixels leave at least 9 behind the filled stretch even at start 7, where a
      // store that runs too far is noticed. There are two rows because the pair kernel fills both
      // in one call.
      std::vector<RGBA> rows[2] = {std::vector<RGBA>(count + 16, kBefore),
                                   std::vector<RGBA>(count + 16, kBefore)};
      fill(rows[0].data() + start, rows[1].data() + start, count, kPaint);
      for (const std::vector<RGBA>& row : rows) {
        for (int i = 0; i < int(row.size()); ++i) {
          const bool inside = i >= start && i < start + count;
          // A failed assertion returns from this helper only, so the caller still goes on to the
          // next kernel.
          ASSERT_EQ(row[i], inside ? kPaint : kBefore)
              << name << ", start " << start << ", count " << count << ", pixel " << i;
        }
      }
    }
  }
}

TEST(FillRowSolid, StoresThePaintInEveryPixelAndNoOther) {
  const struct {
    const char* name;
    pixels::FillRowKernel kernel;
    bool needsAvx2;
  } kSolidKernels[] = {{"sse2", pixels::FillRowSolid, false},
                       {"avx2", pixels::FillRowSolidAvx2, true}};
  for (const auto& solid : kSolidKernels) {
    // The loop moves on instead of skipping the test, so that the pair kernel is still checked
    // without AVX2.
    if (solid.needsAvx2 && !pixels::CpuHasAvx2()) continue;
    // A single-row kernel is called once for each row, which gives it the same shape as the pair
    // kernel.
    ExpectSolidFills(solid.name, [&](RGBA* first, RGBA* second, int count, RGBA paint) {
      solid.kernel(first, count, paint);
      solid.kernel(second, count, paint);
    });
  }
  ExpectSolidFills("pair", pixels::FillRowPairSolid);
}

}  // namespace
