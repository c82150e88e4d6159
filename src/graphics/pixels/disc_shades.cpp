// The shades of antialiased and gradient discs, written as the formulas state them; the
// gradient's run is computed in vector lanes with the same operations in the same order.
#include "graphics/pixels/disc_shades.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/pixels/plotter.h"
#include "graphics/pixels/single_sine.h"

namespace pixels {
namespace {

// Held as a double so that products with it run in double precision, yet it keeps the
// single-precision value; a more exact pi / 2 could change the truncated channels.
constexpr double kHalfPi = 1.5707963705062866;  // pi / 2 rounded to single precision

// sqrt(d2) rounded to single precision.
float SingleRoot(int64_t d2) { return float(std::sqrt(double(d2))); }

// The clamp comes before the narrowing: converted directly, 256 would wrap to 0 and a small
// negative alpha would become nearly opaque.
RGBA WithAlpha(RGBA color, double alpha) {
  color.alpha = uint8_t(std::clamp<int64_t>(TruncToInt(alpha), 0, 255));
  return color;
}

}  // namespace

void RimShades::operator()(int64_t v2, int64_t u, int count, RGBA* out) const {
  const int64_t rr = int64_t(r) * r;
  for (int j = 0; j < count; ++j) {
    // Capping at r^2 turns everything beyond the rim into distance r, hence alpha 0.
    const int64_t d2 = std::min((u + j) * (u + j) + v2, rr);
    out[j] = WithAlpha(color, (r - double(SingleRoot(d2))) * color.alpha);
  }
}

// Alpha peaks at distance r - 1 and falls to 0 at r and r - 2; halfway, e = 0.5 gives a factor of
// about 0.896, so alpha 255 becomes 228. The run must stay near the ring: down to r - 4 the sines
// are not positive and clamp to 0, but farther in they turn positive again, and at r - 5 (e = -3)
// the colour would return in full.
void RingShades::operator()(int64_t v2, int64_t u, int count, RGBA* out) const {
  const int64_t rr = int64_t(r) * r;
  for (int j = 0; j < count; ++j) {
    const int64_t d2 = std::min((u + j) * (u + j) + v2, rr);
    const double e = 1 - std::fabs(double(SingleRoot(d2)) - r + 1);
    out[j] = WithAlpha(color, std::sin(std::sin(e * kHalfPi) * kHalfPi) * color.alpha);
  }
}

namespace {

// The gradient's colours and single-precision distances N for a run, two pixels at a time;
// an odd run computes one more, which is not stored.
void GradientRunSse2(const GradientShades::Terms& terms, int64_t v2, int64_t u, int count,
                     RGBA* out, float* roots) {
  const __m128d radius = _mm_set1_pd(terms.r);
  __m128d edge[4], span[4];
  for (int c = 0; c < 4; ++c) {
    edge[c] = _mm_set1_pd(terms.edge[c]);
    span[c] = _mm_set1_pd(terms.span[c]);
  }
  for (int j = 0; j < count; j += 2) {
    const int64_t a = u + j, b = a + 1;
    // Lane 0 holds the left pixel, an order kept through to the store. The sums are formed in
    // 64-bit integers and rounded once, on conversion to double.
    const __m128d root = _mm_sqrt_pd(_mm_setr_pd(double(a * a + v2), double(b * b + v2)));
    // The minimum gives pixels beyond the rim the distance r, so that w is 0 there and they take
    // the edge colour. Rounding to single precision comes after it, and these are also the values
    // returned in `roots`.
    const __m128 single = _mm_cvtpd_ps(_mm_min_pd(radius, root));
    const __m128d n = _mm_cvtps_pd(single);
    const __m128d angle =
        _mm_mul_pd(_mm_sub_pd(_mm_set1_pd(1.0), _mm_div_pd(n, radius)), _mm_set1_pd(kHalfPi));
    const __m128d w = _mm_cvtps_pd(SingleSinePair(angle));
    // Each channel trunc(edge - span * w) lies in 0 ... 255; then two pixels' four channels.
    const auto channel = [&](int c) {
      // For example, edge 50 and centre 200 make span -150, and w = 0.5 gives 50 + 75 = 125.
      return _mm_cvttpd_epi32(_mm_sub_pd(edge[c], _mm_mul_pd(span[c], w)));
    };
    // Interleaving gives r0 g0 r1 g1 and b0 a0 b1 a1; joining their halves puts each pixel's
    // channels side by side in the byte order of RGBA.
    const __m128i redGreen = _mm_unpacklo_epi32(channel(0), channel(1));
    const __m128i blueAlpha = _mm_unpacklo_epi32(channel(2), channel(3));
    const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(redGreen, blueAlpha),
                                          _mm_unpackhi_epi64(redGreen, blueAlpha));
    alignas(16) RGBA pixels[4];
    alignas(16) float singles[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(words, words));
    _mm_store_ps(singles, single);
    // The last pass of an odd run stores one pixel, so nothing past out[count - 1] or roots[count
    // - 1] is written.
    const int stored = std::min(2, count - j);
    std::memcpy(out + j, pixels, size_t(stored) * sizeof(RGBA));
    std::memcpy(roots + j, singles, size_t(stored) * sizeof(float));
  }
}

// The same, four pixels at a time.
VARDEL_AVX2 void GradientRunAvx2(const GradientShades::Terms& terms, int64_t v2, int64_t u,
                                 int count, RGBA* out, float* roots) {
  const __m256d radius = _mm256_set1_pd(terms.r);
  __m256d edge[4], span[4];
  for (int c = 0; c < 4; ++c) {
    edge[c] = _mm256_set1_pd(terms.edge[c]);
    span[c] = _mm256_set1_pd(terms.span[c]);
  }
  // Below 2^53 the squared distances are exact in double precision and are formed there.
  const bool exact = (u + count + 3) * (u + count + 3) + v2 < (int64_t(1) << 53);
  const __m256d rowPart = _mm256_set1_pd(double(v2));
  __m256d offsets = _mm256_setr_pd(double(u), double(u + 1), double(u + 2), double(u + 3));
  for (int j = 0; j < count; j += 4) {
    __m256d distances;
    if (exact) {
      // Squares and sums are whole numbers below 2^53 here, so no step rounds and the distances
      // equal those of the integer branch.
      distances = _mm256_add_pd(_mm256_mul_pd(offsets, offsets), rowPart);
      offsets = _mm256_add_pd(offsets, _mm256_set1_pd(4.0));
    } else {
      // Larger distances are summed as integers and rounded once, as in the SSE2 kernel; squaring
      // and adding in doubles could round twice and break the match between the two.
      const int64_t a = u + j, b = a + 1, c = a + 2, d = a + 3;
      distances = _mm256_setr_pd(double(a * a + v2), double(b * b + v2), double(c * c + v2),
                                 double(d * d + v2));
    }
    const __m256d root = _mm256_sqrt_pd(distances);
    const __m128 single = _mm256_cvtpd_ps(_mm256_min_pd(radius, root));
    const __m256d n = _mm256_cvtps_pd(single);
    const __m256d angle = _mm256_mul_pd(
        _mm256_sub_pd(_mm256_set1_pd(1.0), _mm256_div_pd(n, radius)), _mm256_set1_pd(kHalfPi));
    const __m256d w = _mm256_cvtps_pd(SingleSineQuad(angle));
    // The lambda-free form keeps the AVX2 target: four pixels' channels, transposed into
    // pixel order.
    const __m128i red = _mm256_cvttpd_epi32(_mm256_sub_pd(edge[0], _mm256_mul_pd(span[0], w)));
    const __m128i green =
        _mm256_cvttpd_epi32(_mm256_sub_pd(edge[1], _mm256_mul_pd(span[1], w)));
    const __m128i blue = _mm256_cvttpd_epi32(_mm256_sub_pd(edge[2], _mm256_mul_pd(span[2], w)));
    const __m128i alpha =
        _mm256_cvttpd_epi32(_mm256_sub_pd(edge[3], _mm256_mul_pd(span[3], w)));
    // The low halves carry pixels 0 and 1, the high halves pixels 2 and 3.
    const __m128i redGreenLow = _mm_unpacklo_epi32(red, green);
    const __m128i redGreenHigh = _mm_unpackhi_epi32(red, green);
    const __m128i blueAlphaLow = _mm_unpacklo_epi32(blue, alpha);
    const __m128i blueAlphaHigh = _mm_unpackhi_epi32(blue, alpha);
    const __m128i first = _mm_packs_epi32(_mm_unpacklo_epi64(redGreenLow, blueAlphaLow),
                                          _mm_unpackhi_epi64(redGreenLow, blueAlphaLow));
    const __m128i second = _mm_packs_epi32(_mm_unpacklo_epi64(redGreenHigh, blueAlphaHigh),
                                           _mm_unpackhi_epi64(redGreenHigh, blueAlphaHigh));
    const __m128i bytes = _mm_packus_epi16(first, second);
    if (j + 4 <= count) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), bytes);
      _mm_storeu_ps(roots + j, single);
    } else {
      // The last one to three pixels go through aligned temporaries, because a full store would
      // overrun the caller's run.
      alignas(16) RGBA pixels[4];
      alignas(16) float singles[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(pixels), bytes);
      _mm_store_ps(singles, single);
      std::memcpy(out + j, pixels, size_t(count - j) * sizeof(RGBA));
      std::memcpy(roots + j, singles, size_t(count - j) * sizeof(float));
    }
  }
}

}  // namespace

// The radius must not be 0, since both kernels divide by it. The spans are signed: a channel that
// is brighter at the centre has a negative one.
GradientShades::GradientShades(int r, RGBA centre, RGBA edge, bool antialias, bool avx2)
    : r(r), antialias(antialias), avx2(avx2) {
  const int from[4] = {centre.red, centre.green, centre.blue, centre.alpha};
  const int to[4] = {edge.red, edge.green, edge.blue, edge.alpha};
  terms.r = r;
  for (int c = 0; c < 4; ++c) {
    terms.edge[c] = to[c];
    terms.span[c] = to[c] - from[c];
  }
}

void GradientShades::operator()(int64_t v2, int64_t u, int count, RGBA* out) const {
  // The kernels fill `count` entries of this fixed buffer without checking, so a longer run has to
  // be split by the caller.
  float roots[kMaxShadeRun];
  if (avx2) {
    GradientRunAvx2(terms, v2, u, count, out, roots);
  } else {
    GradientRunSse2(terms, v2, u, count, out, roots);
  }
  if (!antialias) {
    return;
  }
  // The comparison takes r - 1 in single precision, as N is.
  for (int j = 0; j < count; ++j) {
    if (roots[j] > r - 1) {
      // This scales the alpha the gradient just produced, not that of either end colour: with r =
      // 10, N = 9.75 and alpha 200 the result is 50.
      out[j] = WithAlpha(out[j], (r - double(roots[j])) * out[j].alpha);
    }
  }
}

}  // namespace pixels
