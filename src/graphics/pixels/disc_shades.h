#pragma once
// The colours of antialiased and gradient discs, which depend only on a pixel's squared
// distance from the centre. Each kind fills a run along a row: the colours of the column
// offsets u ... u + count - 1 (count at most kMaxShadeRun) of a row whose squared row offset
// is v2, so at the squared distances u'^2 + v2, which must stay below 2^62 (as they do up to
// the rim of any disc of a 32-bit radius, and a little beyond). Single-precision values are
// stored as floats; the expressions that use them are evaluated in double precision.
// Internal to the pixel library.
#include <cstdint>

#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/rgba.h"

namespace pixels {

constexpr int kMaxShadeRun = 128;

// The rim of an antialiased filled disc of radius r: the colour with alpha
// trunc((r - sqrt(min(d2, r^2))) * alpha), the root in single precision.
class RimShades {
public:
  RimShades(int r, RGBA color) : r(r), color(color) {}
  void operator()(int64_t v2, int64_t u, int count, RGBA* out) const;

private:
  int r;
  RGBA color;
};

// The ring of an antialiased outlined circle of radius r: the colour with alpha
// trunc(sin(sin(e * h) * h) * alpha), e = 1 - |sqrt(min(d2, r^2)) - r + 1| with the root in
// single precision and h = pi / 2 in single precision.
class RingShades {
public:
  RingShades(int r, RGBA color) : r(r), color(color) {}
  void operator()(int64_t v2, int64_t u, int count, RGBA* out) const;

private:
  int r;
  RGBA color;
};

// A gradient disc of radius r: with N = min(sqrt(d2), r) and w = sin((1 - N / r) * h), both
// in single precision, every channel is trunc(edge - (edge - centre) * w); antialiased, a
// pixel with N > r - 1 then gets alpha trunc((r - N) * that alpha). The run is computed four
// pixels at a time with AVX2 where the processor has it (`avx2`), else two at a time with
// SSE2; both give the same colours.
class GradientShades {
public:
  GradientShades(int r, RGBA centre, RGBA edge, bool antialias, bool avx2 = CpuHasAvx2());
  void operator()(int64_t v2, int64_t u, int count, RGBA* out) const;

  // The channels as doubles, lane constants of the kernels: edge, and edge - centre.
  struct Terms {
    double r;
    double edge[4], span[4];
  };

private:
  int r;
  bool antialias, avx2;
  Terms terms;
};

}  // namespace pixels
