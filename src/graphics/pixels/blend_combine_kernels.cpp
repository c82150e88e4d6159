// SSE2 kernels for the modes that combine a weighted paint with the destination (ADD,
// SUBTRACT, MULTIPLY, AVERAGE, INVERT) and for BLEND through a MULTIPLY mask. They compute
// the plain integer formulas four pixels at a time in 16-bit lanes.
#include <emmintrin.h>

#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/blend_ops.h"
#include "graphics/pixels/sse2_lanes.h"

namespace pixels {
namespace {

// The destination d combined with the weighted paint w (P.ch * w / 255 in each colour lane),
// both as 16-bit lanes. The alpha lanes of the result are replaced by the caller.
template <int Mode>
inline __m128i CombineSse2(__m128i d, __m128i w) {
  const __m128i k255 = _mm_set1_epi16(255);
  if constexpr (Mode == ADD) {
    return _mm_min_epi16(_mm_add_epi16(d, w), k255);
  } else if constexpr (Mode == SUBTRACT) {
    return _mm_max_epi16(_mm_sub_epi16(d, w), _mm_setzero_si128());
  } else if constexpr (Mode == MULTIPLY) {
    return Div255Sse2(_mm_mullo_epi16(w, d));
  } else if constexpr (Mode == AVERAGE) {
    return _mm_srli_epi16(_mm_add_epi16(d, w), 1);
  } else {
    static_assert(Mode == INVERT, "no combine kernel for this mode");
    return Div255Sse2(_mm_mullo_epi16(_mm_sub_epi16(k255, w), d));
  }
}

// Four destination pixels combined with the weighted paint from weigh(16-bit source half),
// keeping the destination's alpha.
template <int Mode, typename Weigh>
inline __m128i CombineFourSse2(__m128i d, __m128i sLo, __m128i sHi, Weigh&& weigh) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = CombineSse2<Mode>(_mm_unpacklo_epi8(d, zero), weigh(sLo));
  const __m128i hi = CombineSse2<Mode>(_mm_unpackhi_epi8(d, zero), weigh(sHi));
  const __m128i alpha = AlphaBytes();
  return _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(lo, hi)), _mm_and_si128(d, alpha));
}

template <int Mode>
void BlendRowCombine(RGBA* dest, const RGBA* source, int count) {
  const __m128i zero = _mm_setzero_si128();
  const auto weigh = [](__m128i s16) {
    return Div255Sse2(_mm_mullo_epi16(s16, BroadcastAlphaSse2(s16)));
  };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    __m128i* d = reinterpret_cast<__m128i*>(dest + i);
    _mm_storeu_si128(d, CombineFourSse2<Mode>(_mm_loadu_si128(d), _mm_unpacklo_epi8(s, zero),
                                              _mm_unpackhi_epi8(s, zero), weigh));
  }
  for (; i < count; ++i) {
    ApplyPixel<Mode>(dest[i], source[i]);
  }
}

template <int Mode>
void FillRowCombine(RGBA* dest, int count, RGBA paint) {
  const int a = paint.alpha;
  const __m128i weighted =
      RepeatLanes(Div255(paint.red * a), Div255(paint.green * a), Div255(paint.blue * a), 0);
  const auto weigh = [&](__m128i) { return weighted; };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i* d = reinterpret_cast<__m128i*>(dest + i);
    _mm_storeu_si128(d, CombineFourSse2<Mode>(_mm_loadu_si128(d), weighted, weighted, weigh));
  }
  for (; i < count; ++i) {
    ApplyColor<Mode>(dest[i], paint);
  }
}

// Two pixels of source s and destination d, 16-bit lanes, through mask m (MULTIPLY), then
// BLEND: the masked colour at weight a = S.alpha * M.alpha / 255, with the unmasked alpha.
inline __m128i MaskedBlendHalfSse2(__m128i s, __m128i d, __m128i m) {
  const __m128i masked = Div255Sse2(_mm_mullo_epi16(s, m));
  const __m128i weight = BroadcastAlphaSse2(masked);
  const __m128i alphaLanes = AlphaLanes16();
  const __m128i paint =
      _mm_or_si128(_mm_andnot_si128(alphaLanes, masked), _mm_and_si128(s, alphaLanes));
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), weight);
  return Div255Sse2(_mm_add_epi16(_mm_mullo_epi16(paint, weight), _mm_mullo_epi16(d, rest)));
}

}  // namespace

bool HasCombineKernel(int mode) {
  return mode == ADD || mode == SUBTRACT || mode == MULTIPLY || mode == AVERAGE ||
         mode == INVERT;
}

void BlendRowCombineSse2(RGBA* dest, const RGBA* source, int count, int mode) {
  switch (mode) {
    case ADD: BlendRowCombine<ADD>(dest, source, count); break;
    case SUBTRACT: BlendRowCombine<SUBTRACT>(dest, source, count); break;
    case MULTIPLY: BlendRowCombine<MULTIPLY>(dest, source, count); break;
    case AVERAGE: BlendRowCombine<AVERAGE>(dest, source, count); break;
    case INVERT: BlendRowCombine<INVERT>(dest, source, count); break;
    default: break;
  }
}

FillRowKernel FillRowCombineKernelSse2(int mode) {
  switch (mode) {
    case ADD: return FillRowCombine<ADD>;
    case SUBTRACT: return FillRowCombine<SUBTRACT>;
    case MULTIPLY: return FillRowCombine<MULTIPLY>;
    case AVERAGE: return FillRowCombine<AVERAGE>;
    case INVERT: return FillRowCombine<INVERT>;
    default: return nullptr;
  }
}

void BlendMaskedRowMultiplyBlendPlain(RGBA* dest, const RGBA* source, int count, RGBA mask) {
  for (int i = 0; i < count; ++i) {
    ApplyMaskedPixel<BLEND, MULTIPLY>(dest[i], source[i], mask);
  }
}

void BlendMaskedRowMultiplyBlendSse2(RGBA* dest, const RGBA* source, int count, RGBA mask) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i m = RepeatLanes(mask.red, mask.green, mask.blue, mask.alpha);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, AlphaBytes()), zero)) == 0xFFFF) {
      continue;  // weight 0 everywhere: BLEND leaves the pixels as they are
    }
    __m128i* d = reinterpret_cast<__m128i*>(dest + i);
    const __m128i dv = _mm_loadu_si128(d);
    const __m128i lo =
        MaskedBlendHalfSse2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(dv, zero), m);
    const __m128i hi =
        MaskedBlendHalfSse2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(dv, zero), m);
    _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
  }
  BlendMaskedRowMultiplyBlendPlain(dest + i, source + i, count - i, mask);
}

}  // namespace pixels
