#pragma once
// The sine rounded to single precision, as float(std::sin(x)), for two angles (SSE2) or four
// (AVX2) at a time and several times faster: gradient discs take one for every pixel.
// Internal to the pixel library.
//
// In 0 ... 1.6 the Taylor polynomial of the sine up to x^17 is within 1e-13 of the sine
// relative to its size: the first term left out, x^19 / 19!, stays below 1e-13 of the sine,
// and rounding adds a few units of 1e-16. std::sin is within one unit in the last place. So
// when the polynomial widened by a margin of 1e-12 of itself rounds to a single float, that
// float is also the rounded std::sin; the rare angle whose sine lies this close to a rounding
// boundary is given to std::sin itself.
#include <immintrin.h>

#include <cmath>

#include "graphics/pixels/blend_kernels.h"

namespace pixels {

// 1, -1/3!, 1/5!, ... 1/17!: the series of sin(x) / x in powers of x^2.
constexpr double kSineSeries[9] = {1.0,
                                   -1.0 / 6,
                                   1.0 / 120,
                                   -1.0 / 5040,
                                   1.0 / 362880,
                                   -1.0 / 39916800,
                                   1.0 / 6227020800,
                                   -1.0 / 1307674368000,
                                   1.0 / 355687428096000};

constexpr double kSineMargin = 1e-12;

// float(std::sin(angle)) for the two angles in `angles`, each in 0 ... 1.6, in the two low
// lanes of the result.
inline __m128 SingleSinePair(__m128d angles) {
  const __m128d x2 = _mm_mul_pd(angles, angles), x4 = _mm_mul_pd(x2, x2);
  const __m128d x8 = _mm_mul_pd(x4, x4);
  const auto term = [&](int k) {  // series[k] + series[k + 1] * x^2
    return _mm_add_pd(_mm_set1_pd(kSineSeries[k]),
                      _mm_mul_pd(_mm_set1_pd(kSineSeries[k + 1]), x2));
  };
  // Estrin's scheme, for short dependency chains.
  const __m128d low = _mm_add_pd(term(0), _mm_mul_pd(x4, term(2)));
  const __m128d high = _mm_add_pd(_mm_add_pd(term(4), _mm_mul_pd(x4, term(6))),
                                  _mm_mul_pd(x8, _mm_set1_pd(kSineSeries[8])));
  const __m128d sine = _mm_mul_pd(angles, _mm_add_pd(low, _mm_mul_pd(x8, high)));
  const __m128d margin = _mm_mul_pd(sine, _mm_set1_pd(kSineMargin));
  const __m128 below = _mm_cvtpd_ps(_mm_sub_pd(sine, margin));
  const __m128 above = _mm_cvtpd_ps(_mm_add_pd(sine, margin));
  if ((_mm_movemask_ps(_mm_cmpneq_ps(below, above)) & 3) == 0) {
    return below;
  }
  alignas(16) double x[2];
  _mm_store_pd(x, angles);
  return _mm_cvtpd_ps(_mm_setr_pd(std::sin(x[0]), std::sin(x[1])));
}

// The same for four angles.
VARDEL_AVX2 inline __m128 SingleSineQuad(__m256d angles) {
  const __m256d x2 = _mm256_mul_pd(angles, angles), x4 = _mm256_mul_pd(x2, x2);
  const __m256d x8 = _mm256_mul_pd(x4, x4);
  __m256d terms[4];  // series[k] + series[k + 1] * x^2 for k = 0, 2, 4, 6
  for (int k = 0; k < 4; ++k) {
    terms[k] = _mm256_add_pd(_mm256_set1_pd(kSineSeries[2 * k]),
                             _mm256_mul_pd(_mm256_set1_pd(kSineSeries[2 * k + 1]), x2));
  }
  const __m256d low = _mm256_add_pd(terms[0], _mm256_mul_pd(x4, terms[1]));
  const __m256d high = _mm256_add_pd(_mm256_add_pd(terms[2], _mm256_mul_pd(x4, terms[3])),
                                     _mm256_mul_pd(x8, _mm256_set1_pd(kSineSeries[8])));
  const __m256d sine = _mm256_mul_pd(angles, _mm256_add_pd(low, _mm256_mul_pd(x8, high)));
  const __m256d margin = _mm256_mul_pd(sine, _mm256_set1_pd(kSineMargin));
  const __m128 below = _mm256_cvtpd_ps(_mm256_sub_pd(sine, margin));
  const __m128 above = _mm256_cvtpd_ps(_mm256_add_pd(sine, margin));
  if (_mm_movemask_ps(_mm_cmpneq_ps(below, above)) == 0) {
    return below;
  }
  alignas(32) double x[4];
  _mm256_store_pd(x, angles);
  return _mm256_cvtpd_ps(
      _mm256_setr_pd(std::sin(x[0]), std::sin(x[1]), std::sin(x[2]), std::sin(x[3])));
}

}  // namespace pixels
