#pragma once
// SSE2 helpers for pixels unpacked to 16-bit lanes: two pixels per register, lanes red,
// green, blue, alpha. Internal to the pixel library.
#include <emmintrin.h>

namespace pixels {

// (x + 1 + (x >> 8)) >> 8 in each 16-bit lane: x / 255 for 0 <= x <= 255 * 255.
inline __m128i Div255Sse2(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha copied into all four lanes of that pixel.
inline __m128i BroadcastAlphaSse2(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// All ones in the alpha lanes of 16-bit pixels, or of packed 8-bit pixels.
inline __m128i AlphaLanes16() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
inline __m128i AlphaBytes() { return _mm_set1_epi32(int(0xFF000000u)); }

// The four lanes of one pixel, repeated for both pixels of a register.
inline __m128i RepeatLanes(int red, int green, int blue, int alpha) {
  return _mm_setr_epi16(short(red), short(green), short(blue), short(alpha), short(red),
                        short(green), short(blue), short(alpha));
}

}  // namespace pixels
