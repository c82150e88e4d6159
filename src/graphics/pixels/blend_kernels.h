#pragma once
// Row kernels behind FillRow and BlendRow: the plain loops and their SIMD twins, which give
// the same bytes. Internal to the pixel library; the tests compare each kernel with the
// plain formula.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "graphics/pixels/rgba.h"

// Compiles a function for processors with AVX2; callers check CpuHasAvx2 first.
#define VARDEL_AVX2 __attribute__((target("avx2")))

namespace pixels {

// A kernel does nothing when count is 0 or less.
using BlendRowKernel = void (*)(RGBA* dest, const RGBA* source, int count);
using FillRowKernel = void (*)(RGBA* dest, int count, RGBA paint);
using PaintRowKernel = void (*)(RGBA* dest, const RGBA* colors, int count);

// Copies a row that may overlap its source, as a surface blitted onto itself does. Rows of
// 4 to 16 pixels, such as tiles', load everything into registers before they store anything,
// without a call; the others go to memmove.
inline void CopyRow(RGBA* dest, const RGBA* from, int count) {
  if (count < 4 || count > 16) {
    std::memmove(dest, from, size_t(count) * sizeof(RGBA));
    return;
  }
  const int last = count - 4;
  const auto load = [&](int at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
  };
  const auto store = [&](int at, __m128i four) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + at), four);
  };
  const int second = std::min(4, last), third = std::min(8, last);
  const __m128i a = load(0), b = load(second), c = load(third), d = load(last);
  store(0, a);
  store(second, b);
  store(third, c);
  store(last, d);
}

// BLEND, pixel onto pixel.
void BlendRowBlendPlain(RGBA* dest, const RGBA* source, int count);
void BlendRowBlendSse2(RGBA* dest, const RGBA* source, int count);
void BlendRowBlendAvx2(RGBA* dest, const RGBA* source, int count);

// BLEND, one colour weighted by its alpha onto every pixel. The vector forms take whole groups
// of pixels only, the last one overlapping the group before it, so a row costs about the
// same whatever its length's remainder.
void FillRowBlendPlain(RGBA* dest, int count, RGBA paint);
void FillRowBlendSse2(RGBA* dest, int count, RGBA paint);
void FillRowBlendAvx2(RGBA* dest, int count, RGBA paint);

// BLEND, a colour per pixel weighted by its alpha: as BlendRow, but every pixel drawn on
// becomes opaque. The vector forms end a row as the fills do.
void PaintRowBlendPlain(RGBA* dest, const RGBA* colors, int count);
void PaintRowBlendSse2(RGBA* dest, const RGBA* colors, int count);
void PaintRowBlendAvx2(RGBA* dest, const RGBA* colors, int count);

// ADD, SUBTRACT, MULTIPLY, AVERAGE or INVERT (`mode`), pixel onto pixel and colour onto pixel.
bool HasCombineKernel(int mode);
void BlendRowCombineSse2(RGBA* dest, const RGBA* source, int count, int mode);
// The colour-onto-pixel kernel of such a mode; null for the other modes.
FillRowKernel FillRowCombineKernelSse2(int mode);

// BLEND through a MULTIPLY mask: the tinting of text and window styles.
void BlendMaskedRowMultiplyBlendPlain(RGBA* dest, const RGBA* source, int count, RGBA mask);
void BlendMaskedRowMultiplyBlendSse2(RGBA* dest, const RGBA* source, int count, RGBA mask);

// Stores `paint` unchanged in every pixel.
void FillRowSolid(RGBA* dest, int count, RGBA paint);
void FillRowSolidAvx2(RGBA* dest, int count, RGBA paint);
// The same for the same `count` pixels of two rows in one pass, as the mirrored rows of a disc
// are: each store goes to both, so the rows share every branch.
void FillRowPairSolid(RGBA* first, RGBA* second, int count, RGBA paint);

// True when the processor runs the AVX2 kernels.
bool CpuHasAvx2();

// The fastest kernels this processor runs.
BlendRowKernel BestBlendRowKernel();
FillRowKernel BestFillRowKernel();
FillRowKernel BestFillRowSolidKernel();
PaintRowKernel BestPaintRowKernel();

// True when filling with `paint` in blend mode `mode` stores the paint unchanged.
inline bool FillsSolid(int mode, RGBA paint) {
  return mode == REPLACE || (mode == BLEND && paint.alpha == 255);
}

// The kernel FillRow runs for `paint` in blend mode `mode`: the fastest this processor has
// that gives the bytes of the plain formula.
FillRowKernel FillRowKernelFor(int mode, RGBA paint);

// FillRow of one paint in one mode, its kernel chosen once for many rows.
class RowFill {
public:
  RowFill(int mode, RGBA paint)
      : kernel(FillRowKernelFor(mode, paint)), paint(paint), solid(FillsSolid(mode, paint)) {}
  void operator()(RGBA* dest, int count) const { kernel(dest, count, paint); }

  bool Solid() const { return solid; }
  RGBA Paint() const { return paint; }

private:
  FillRowKernel kernel;
  RGBA paint;
  bool solid;
};

}  // namespace pixels
