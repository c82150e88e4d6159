// BLEND row kernels. The vector forms compute the same integer formula as the plain loop,
// four (SSE2) or eight (AVX2) pixels at a time in 16-bit lanes: every product of two channel
// values and every weighted sum stays below 65536, and x / 255 is (x + 1 + (x >> 8)) >> 8.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/blend_ops.h"
#include "graphics/pixels/sse2_lanes.h"

namespace pixels {
namespace {

constexpr uint32_t kAlphaBits = 0xFF000000u;

uint32_t ToBits(RGBA pixel) {
  uint32_t bits;
  std::memcpy(&bits, &pixel, sizeof bits);
  return bits;
}

RGBA FromBits(uint32_t bits) {
  RGBA pixel;
  std::memcpy(&pixel, &bits, sizeof pixel);
  return pixel;
}

// --- SSE2 -------------------------------------------------------------------------------

// (s * a + d * (255 - a)) / 255 for all four channels of two pixels, a the source alpha.
inline __m128i BlendHalfSse2(__m128i s16, __m128i d16) {
  const __m128i alpha = BroadcastAlphaSse2(s16);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return Div255Sse2(_mm_add_epi16(_mm_mullo_epi16(s16, alpha), _mm_mullo_epi16(d16, rest)));
}

inline __m128i BlendFourSse2(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = BlendHalfSse2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i hi = BlendHalfSse2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  return _mm_packus_epi16(lo, hi);
}

// --- AVX2 -------------------------------------------------------------------------------

VARDEL_AVX2 inline __m256i Div255Avx2(__m256i x) {
  const __m256i one = _mm256_set1_epi16(1);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)),
                           8);
}

VARDEL_AVX2 inline __m256i BroadcastAlphaAvx2(__m256i pixels16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)),
                                _MM_SHUFFLE(3, 3, 3, 3));
}

VARDEL_AVX2 inline __m256i BlendHalfAvx2(__m256i s16, __m256i d16) {
  const __m256i alpha = BroadcastAlphaAvx2(s16);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return Div255Avx2(
      _mm256_add_epi16(_mm256_mullo_epi16(s16, alpha), _mm256_mullo_epi16(d16, rest)));
}

// The unpacks and the pack work inside each 128-bit half, so the pixel order is kept.
VARDEL_AVX2 inline __m256i BlendEightAvx2(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo =
      BlendHalfAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
  const __m256i hi =
      BlendHalfAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
  return _mm256_packus_epi16(lo, hi);
}

}  // namespace

void BlendRowBlendPlain(RGBA* dest, const RGBA* source, int count) {
  for (int i = 0; i < count; ++i) {
    const RGBA s = source[i];
    if (s.alpha == 255) {
      dest[i] = s;
    } else if (s.alpha != 0) {
      ApplyPixel<BLEND>(dest[i], s);
    }
  }
}

void BlendRowBlendSse2(RGBA* dest, const RGBA* source, int count) {
  const __m128i alphaMask = _mm_set1_epi32(int(kAlphaBits));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    __m128i* d = reinterpret_cast<__m128i*>(dest + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(d, s);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) != 0xFFFF) {
      _mm_storeu_si128(d, BlendFourSse2(s, _mm_loadu_si128(d)));
    }
  }
  BlendRowBlendPlain(dest + i, source + i, count - i);
}

VARDEL_AVX2 void BlendRowBlendAvx2(RGBA* dest, const RGBA* source, int count) {
  const __m256i alphaMask = _mm256_set1_epi32(int(kAlphaBits));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
    const __m256i alpha = _mm256_and_si256(s, alphaMask);
    __m256i* d = reinterpret_cast<__m256i*>(dest + i);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
      _mm256_storeu_si256(d, s);
    } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) != -1) {
      _mm256_storeu_si256(d, BlendEightAvx2(s, _mm256_loadu_si256(d)));
    }
  }
  BlendRowBlendSse2(dest + i, source + i, count - i);
}

void FillRowBlendPlain(RGBA* dest, int count, RGBA paint) {
  for (int i = 0; i < count; ++i) {
    ApplyColor<BLEND>(dest[i], paint);
  }
}

namespace {

// BLEND of a paint onto four pixels: (paint.ch * a + d.ch * (255 - a)) / 255 in each colour
// lane, `painted` holding paint.ch * a and `rest` 255 - a; the alpha becomes 255.
inline __m128i FillBlendFourSse2(__m128i pixels, __m128i painted, __m128i rest) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo =
      Div255Sse2(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), rest), painted));
  const __m128i hi =
      Div255Sse2(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), rest), painted));
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(kAlphaBits)));
}

VARDEL_AVX2 inline __m256i FillBlendEightAvx2(__m256i pixels, __m256i painted, __m256i rest) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = Div255Avx2(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), rest), painted));
  const __m256i hi = Div255Avx2(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), rest), painted));
  return _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(int(kAlphaBits)));
}

}  // namespace

// A row of any length takes whole groups only: the last group ends at the row's end and may
// overlap the one before. It is computed from the pixels as they were before any store, so
// where the two overlap both store the same bytes.
void FillRowBlendSse2(RGBA* dest, int count, RGBA paint) {
  const int a = paint.alpha;
  // Lanes r, g, b, alpha of one pixel: the paint's part, and the destination's weight. The
  // alpha lane's result is replaced by 255.
  const __m128i painted = RepeatLanes(paint.red * a, paint.green * a, paint.blue * a, 0);
  const __m128i rest = _mm_set1_epi16(short(255 - a));
  if (count < 4) {
    // One pixel, or two halves of two pixels that overlap when there are three.
    if (count == 1) {
      const __m128i pixel = _mm_cvtsi32_si128(int(ToBits(dest[0])));
      dest[0] = FromBits(uint32_t(_mm_cvtsi128_si32(FillBlendFourSse2(pixel, painted, rest))));
    } else if (count > 1) {
      __m128i* first = reinterpret_cast<__m128i*>(dest);
      __m128i* second = reinterpret_cast<__m128i*>(dest + count - 2);
      const __m128i last = FillBlendFourSse2(_mm_loadl_epi64(second), painted, rest);
      _mm_storel_epi64(first, FillBlendFourSse2(_mm_loadl_epi64(first), painted, rest));
      _mm_storel_epi64(second, last);
    }
    return;
  }
  __m128i* const lastGroup = reinterpret_cast<__m128i*>(dest + count - 4);
  const __m128i last = FillBlendFourSse2(_mm_loadu_si128(lastGroup), painted, rest);
  for (int i = 0; i + 4 < count; i += 4) {
    __m128i* d = reinterpret_cast<__m128i*>(dest + i);
    _mm_storeu_si128(d, FillBlendFourSse2(_mm_loadu_si128(d), painted, rest));
  }
  _mm_storeu_si128(lastGroup, last);
}

VARDEL_AVX2 void FillRowBlendAvx2(RGBA* dest, int count, RGBA paint) {
  if (count < 8) {
    FillRowBlendSse2(dest, count, paint);
    return;
  }
  const int a = paint.alpha;
  const short r = short(paint.red * a), g = short(paint.green * a), b = short(paint.blue * a);
  const __m256i painted = _mm256_setr_epi16(r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b, 0);
  const __m256i rest = _mm256_set1_epi16(short(255 - a));
  __m256i* const lastGroup = reinterpret_cast<__m256i*>(dest + count - 8);
  const __m256i last = FillBlendEightAvx2(_mm256_loadu_si256(lastGroup), painted, rest);
  for (int i = 0; i + 8 < count; i += 8) {
    __m256i* d = reinterpret_cast<__m256i*>(dest + i);
    _mm256_storeu_si256(d, FillBlendEightAvx2(_mm256_loadu_si256(d), painted, rest));
  }
  _mm256_storeu_si256(lastGroup, last);
}

void PaintRowBlendPlain(RGBA* dest, const RGBA* colors, int count) {
  for (int i = 0; i < count; ++i) {
    ApplyColor<BLEND>(dest[i], colors[i]);
  }
}

namespace {

// BLEND of four colours onto four pixels, each pixel made opaque.
inline __m128i PaintFourSse2(__m128i colors, __m128i pixels) {
  const __m128i opaque = _mm_set1_epi32(int(kAlphaBits));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(colors, opaque), opaque)) == 0xFFFF) {
    return colors;
  }
  return _mm_or_si128(BlendFourSse2(colors, pixels), opaque);
}

VARDEL_AVX2 inline __m256i PaintEightAvx2(__m256i colors, __m256i pixels) {
  const __m256i opaque = _mm256_set1_epi32(int(kAlphaBits));
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(colors, opaque), opaque)) == -1) {
    return colors;
  }
  return _mm256_or_si256(BlendEightAvx2(colors, pixels), opaque);
}

}  // namespace

// As the fills, a row takes whole groups only, the last computed from the pixels as they were
// before any store.
void PaintRowBlendSse2(RGBA* dest, const RGBA* colors, int count) {
  if (count < 4) {
    // One pixel, or two halves of two pixels that overlap when there are three.
    if (count == 1) {
      const __m128i painted = PaintFourSse2(_mm_cvtsi32_si128(int(ToBits(colors[0]))),
                                            _mm_cvtsi32_si128(int(ToBits(dest[0]))));
      dest[0] = FromBits(uint32_t(_mm_cvtsi128_si32(painted)));
    } else if (count > 1) {
      const auto half = [](const RGBA* pixels) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
      };
      const __m128i first = PaintFourSse2(half(colors), half(dest));
      const __m128i second = PaintFourSse2(half(colors + count - 2), half(dest + count - 2));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), first);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + count - 2), second);
    }
    return;
  }
  const auto load = [](const RGBA* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  };
  const __m128i last = PaintFourSse2(load(colors + count - 4), load(dest + count - 4));
  for (int i = 0; i + 4 < count; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i),
                     PaintFourSse2(load(colors + i), load(dest + i)));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + count - 4), last);
}

VARDEL_AVX2 void PaintRowBlendAvx2(RGBA* dest, const RGBA* colors, int count) {
  if (count < 8) {
    PaintRowBlendSse2(dest, colors, count);
    return;
  }
  __m256i* const lastGroup = reinterpret_cast<__m256i*>(dest + count - 8);
  const __m256i last = PaintEightAvx2(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colors + count - 8)),
      _mm256_loadu_si256(lastGroup));
  for (int i = 0; i + 8 < count; i += 8) {
    __m256i* d = reinterpret_cast<__m256i*>(dest + i);
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colors + i));
    _mm256_storeu_si256(d, PaintEightAvx2(c, _mm256_loadu_si256(d)));
  }
  _mm256_storeu_si256(lastGroup, last);
}

// The pixels from `at` to the end of a row of count >= 4, four at a time through store(i),
// which stores the pixels i ... i + 3: a loop of four stores at a time and then four more that
// may overlap the last ones, without a loop for the rest, so that rows of changing lengths do
// not keep the processor guessing where a loop ends. Rows of up to 16 pixels from `at` need
// no loop at all.
template <typename Store>
inline void StoreFours(int at, int count, const Store& store) {
  const int last = count - 4;
  for (; at + 12 < last; at += 16) {
    store(at);
    store(at + 4);
    store(at + 8);
    store(at + 12);
  }
  // `last` lies at most 12 pixels beyond `at`.
  store(std::min(at, last));
  store(std::min(at + 4, last));
  store(std::min(at + 8, last));
  store(last);
}

void FillRowSolid(RGBA* dest, int count, RGBA paint) {
  const __m128i value = _mm_set1_epi32(int(ToBits(paint)));
  if (count < 4) {
    // One pixel, or two pairs that overlap when there are three.
    if (count == 1) {
      dest[0] = paint;
    } else if (count > 1) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), value);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + count - 2), value);
    }
    return;
  }
  const auto store = [&](int at) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + at), value);
  };
  store(0);
  // The stores after the first start on 16-byte boundaries (but the last), so that none of
  // them straddles two cache lines.
  StoreFours(int((16 - reinterpret_cast<uintptr_t>(dest) % 16) % 16 / sizeof(RGBA)), count,
             store);
}

void FillRowPairSolid(RGBA* first, RGBA* second, int count, RGBA paint) {
  // Longer rows go faster through the widest kernel, one row after the other.
  if (count > 32) {
    static const FillRowKernel solid = BestFillRowSolidKernel();
    solid(first, count, paint);
    solid(second, count, paint);
    return;
  }
  const __m128i value = _mm_set1_epi32(int(ToBits(paint)));
  if (count < 4) {
    for (int i = 0; i < count; ++i) first[i] = second[i] = paint;
    return;
  }
  const auto store = [&](int at) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first + at), value);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(second + at), value);
  };
  StoreFours(0, count, store);
}

VARDEL_AVX2 void FillRowSolidAvx2(RGBA* dest, int count, RGBA paint) {
  if (count < 8) {
    FillRowSolid(dest, count, paint);
    return;
  }
  const __m256i value = _mm256_set1_epi32(int(ToBits(paint)));
  const int last = count - 8;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), value);
  int at = int((32 - reinterpret_cast<uintptr_t>(dest) % 32) % 32 / sizeof(RGBA));
  for (; at + 24 <= last; at += 32) {
    __m256i* d = reinterpret_cast<__m256i*>(dest + at);
    _mm256_storeu_si256(d, value);
    _mm256_storeu_si256(d + 1, value);
    _mm256_storeu_si256(d + 2, value);
    _mm256_storeu_si256(d + 3, value);
  }
  // `last` lies less than 24 pixels beyond `at`.
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + std::min(at, last)), value);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + std::min(at + 8, last)), value);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + std::min(at + 16, last)), value);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + last), value);
}

bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

BlendRowKernel BestBlendRowKernel() {
  return CpuHasAvx2() ? BlendRowBlendAvx2 : BlendRowBlendSse2;
}

FillRowKernel BestFillRowKernel() { return CpuHasAvx2() ? FillRowBlendAvx2 : FillRowBlendSse2; }

FillRowKernel BestFillRowSolidKernel() { return CpuHasAvx2() ? FillRowSolidAvx2 : FillRowSolid; }

PaintRowKernel BestPaintRowKernel() {
  return CpuHasAvx2() ? PaintRowBlendAvx2 : PaintRowBlendSse2;
}

}  // namespace pixels
