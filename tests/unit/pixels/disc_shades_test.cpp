// The disc shades and their fast sine against the plain formulas, bit for bit.
#include "graphics/pixels/disc_shades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/single_sine.h"
#include "pixels/pixel_printer.h"
#include "pixels/raster_oracle.h"

namespace {

// Angles all over 0 ... 1.6, the gradients' own angles, and angles whose sine lies within
// 1e-15 of the midpoint between two floats, which the polynomial must leave to std::sin.
std::vector<double> TestAngles() {
  std::vector<double> angles;
  for (int i = 0; i <= 1600000; ++i) angles.push_back(i * 1e-6);
  for (int r : {1, 2, 7, 100, 1000, 65535, 2147483647}) {
    for (int k = 0; k <= 4000; ++k) {
      const float n = float(double(r) * k / 4000);
      angles.push_back((1 - double(n) / r) * oracle::kHalfPi);
    }
  }
  std::mt19937 random(11);
  for (int i = 0; i < 100000; ++i) {
    const float below = float(0.001 + (random() % 999000) * 1e-6);
    const double midpoint = (double(below) + double(std::nextafter(below, 2.0f))) / 2;
    angles.push_back(std::asin(midpoint));
  }
  angles.push_back(0.0);
  angles.push_back(oracle::kHalfPi);
  return angles;
}

VARDEL_AVX2 void QuadSines(const double* angles, float* sines) {
  _mm_storeu_ps(sines, pixels::SingleSineQuad(_mm256_loadu_pd(angles)));
}

TEST(SingleSine, PairAndQuadGiveTheFloatOfStdSin) {
  const std::vector<double> angles = TestAngles();
  for (size_t i = 0; i + 4 <= angles.size(); i += 4) {
    alignas(16) float pair[4], quad[4];
    _mm_store_ps(pair, pixels::SingleSinePair(_mm_loadu_pd(&angles[i])));
    ASSERT_EQ(pair[0], float(std::sin(angles[i]))) << angles[i];
    ASSERT_EQ(pair[1], float(std::sin(angles[i + 1]))) << angles[i + 1];
    if (pixels::CpuHasAvx2()) {
      QuadSines(&angles[i], quad);
      for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(quad[k], float(std::sin(angles[i + k]))) << angles[i + k];
      }
    }
  }
}

// A run of shades against the oracle's per-pixel formula where it plots the pixel, with
// everything after the run left as it was.
template <typename Shades, typename Expect>
void ExpectRun(const Shades& shades, int64_t v2, int64_t u, int count, Expect&& expect) {
  constexpr RGBA kUntouched = MakeRGBA(1, 2, 3, 4);
  std::vector<RGBA> out(pixels::kMaxShadeRun + 4, kUntouched);
  shades(v2, u, count, out.data());
  for (int j = 0; j < int(out.size()); ++j) {
    const std::optional<RGBA> wanted =
        j < count ? expect((u + j) * (u + j) + v2) : std::optional<RGBA>(kUntouched);
    if (wanted) {
      ASSERT_EQ(out[j], *wanted) << "v^2 " << v2 << ", u " << u << ", count " << count
                                 << ", pixel " << j;
    }
  }
}

// A row offset of the disc of radius r and a column offset up to its reach.
struct Place {
  int64_t v, u;
};

template <typename Random>
Place PlaceInDisc(Random& random, int r) {
  const int64_t v = 1 + int64_t(random() % uint64_t(r));
  const int64_t reach = std::max<int64_t>(1, int64_t(std::sqrt(double(r) * r - double(v) * v)));
  return {v, 1 + int64_t(random() % uint64_t(reach))};
}

TEST(DiscShades, GradientRunsMatchTheFormulaInBothKernels) {
  std::mt19937_64 random(19);
  const RGBA pairs[][2] = {{MakeRGBA(255, 0, 0, 255), MakeRGBA(0, 0, 255, 255)},
                           {MakeRGBA(10, 200, 30, 200), MakeRGBA(250, 40, 0, 20)},
                           {MakeRGBA(0, 0, 0, 0), MakeRGBA(255, 255, 255, 255)},
                           {MakeRGBA(77, 77, 77, 77), MakeRGBA(77, 77, 77, 77)}};
  for (const bool avx2 : {false, true}) {
    if (avx2 && !pixels::CpuHasAvx2()) continue;
    for (int round = 0; round < 3000; ++round) {
      // Radii whose squared distances lie beyond 2^53, about it, and below it.
      const int r = round % 4 == 0   ? 2147483647 - int(random() % 1000)
                    : round % 4 == 1 ? 94906265 - int(random() % 1000)
                                     : 1 + int(random() % (round % 3 == 0 ? 100000 : 300));
      const Place place = PlaceInDisc(random, r);
      const int count = 1 + int(random() % pixels::kMaxShadeRun);
      const auto& colors = pairs[round % 4];
      const bool antialias = round % 2 == 1;
      const pixels::GradientShades shades(r, colors[0], colors[1], antialias, avx2);
      ExpectRun(shades, place.v * place.v, place.u, count, [&](int64_t d2) {
        return oracle::CircleShades{r}.Gradient(d2, colors[0], colors[1], antialias);
      });
    }
  }
}

TEST(DiscShades, RimAndRingRunsMatchTheFormula) {
  std::mt19937_64 random(23);
  for (int round = 0; round < 3000; ++round) {
    const int r = round % 5 == 0 ? 2147483647 : 2 + int(random() % 5000);
    const RGBA color = MakeRGBA(int(random() % 256), 100, 20, int(random() % 256));
    const Place place = PlaceInDisc(random, r);
    const int count = 1 + int(random() % 12);
    const oracle::CircleShades plain{r};
    // The rim's formula holds where the filled disc fades, the ring's where the outline
    // plots at all.
    const int64_t solid = (int64_t(r) - 1) * (r - 1);
    ExpectRun(pixels::RimShades(r, color), place.v * place.v, place.u, count, [&](int64_t d2) {
      return d2 > solid ? plain.Filled(d2, color, true) : std::nullopt;
    });
    ExpectRun(pixels::RingShades(r, color), place.v * place.v, place.u, count,
              [&](int64_t d2) { return plain.Ring(d2, color); });
  }
}

}  // namespace
