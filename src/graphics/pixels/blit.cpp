// Rectangle and quadrilateral blits. Both clip first and hand whole rows to the row blenders;
// the quadrilateral blit gathers the source pixels of a span into a small buffer first.
#include <algorithm>
#include <cstdint>

#include "graphics/pixels/blend.h"
#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/plotter.h"
#include "graphics/pixels/raster.h"

using namespace pixels;

namespace {

// True when a fully transparent source leaves every pixel as it is under `mode`: its weight
// is 0, and these modes add, take away or blend nothing at weight 0.
bool TransparentIsNoOp(int mode) {
  return mode == BLEND || mode == ADD || mode == SUBTRACT || mode == INVERT;
}

// Calls blendRow(dest, source, count) for each row of the source placed at (x, y) and
// clipped to the canvas.
template <typename BlendRowFn>
void ForEachBlitRow(const Canvas& canvas, const SourceImage& source, int x, int y,
                    BlendRowFn&& blendRow) {
  const int64_t left = std::max<int64_t>(x, canvas.left);
  const int64_t top = std::max<int64_t>(y, canvas.top);
  const int64_t right = std::min<int64_t>(int64_t(x) + source.width - 1, canvas.right);
  const int64_t bottom = std::min<int64_t>(int64_t(y) + source.height - 1, canvas.bottom);
  if (left > right || top > bottom) {
    return;
  }
  const int count = int(right - left + 1);
  for (int64_t row = top; row <= bottom; ++row) {
    const RGBA* from = source.pixels + ptrdiff_t(row - y) * source.width + (left - x);
    blendRow(canvas.pixels + ptrdiff_t(row) * canvas.pitch + left, from, count);
  }
}

// --- Quadrilateral blit -----------------------------------------------------------------

// A place on an edge or a span: destination x and source coordinates u, v.
struct MappedPoint {
  int64_t x, u, v;
};

struct QuadEdge {
  int64_t upperY, lowerY;
  MappedPoint upper, lower;

  // The edge's point on `row`, which lies between upperY and lowerY.
  MappedPoint At(int64_t row) const {
    if (upperY == lowerY) {
      return upper;
    }
    const int64_t along = row - upperY, height = lowerY - upperY;
    return {upper.x + MulAddDiv(lower.x - upper.x, along, 0, height),
            upper.u + MulAddDiv(lower.u - upper.u, along, 0, height),
            upper.v + MulAddDiv(lower.v - upper.v, along, 0, height)};
  }
};

// base + (delta * (x - x0)) / span, divided toward zero, for x = x0 + offset, offset + 1, ...
// without a division per step: the quotient of |delta| * (x - x0) by span grows by the
// quotient and remainder of |delta| by span at each step.
class SpanStepper {
public:
  SpanStepper(int64_t base, int64_t delta, int64_t offset, int64_t span)
      : base(base), sign(delta < 0 ? -1 : 1), span(span) {
    const int64_t magnitude = delta < 0 ? -delta : delta;
    const __int128 start = __int128(magnitude) * offset;
    quotient = int64_t(start / span);
    remainder = int64_t(start % span);
    quotientStep = magnitude / span;
    remainderStep = magnitude % span;
  }

  int64_t Value() const { return base + sign * quotient; }

  void Advance() {
    quotient += quotientStep;
    remainder += remainderStep;
    if (remainder >= span) {
      remainder -= span;
      quotient += 1;
    }
  }

private:
  int64_t base, sign, span;
  int64_t quotient, remainder, quotientStep, remainderStep;
};

// Calls blendSpan(dest, gathered source pixels, count) over each drawn span of the source
// mapped onto the quadrilateral with corners top-left, top-right, bottom-right, bottom-left.
template <typename BlendSpan>
void ForEachQuadSpan(const Canvas& canvas, const SourceImage& source, const int x[4],
                     const int y[4], BlendSpan&& blendSpan) {
  if (source.width <= 0 || source.height <= 0 || CanvasIsEmpty(canvas)) {
    return;
  }
  const int64_t lastU = source.width - 1, lastV = source.height - 1;
  const MappedPoint corners[4] = {
      {x[0], 0, 0}, {x[1], lastU, 0}, {x[2], lastU, lastV}, {x[3], 0, lastV}};
  QuadEdge edges[4];
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    edges[i] = y[i] <= y[j] ? QuadEdge{y[i], y[j], corners[i], corners[j]}
                            : QuadEdge{y[j], y[i], corners[j], corners[i]};
  }
  const int64_t top = std::clamp<int64_t>(*std::min_element(y, y + 4), canvas.top, canvas.bottom);
  const int64_t bottom =
      std::clamp<int64_t>(*std::max_element(y, y + 4), canvas.top, canvas.bottom);

  constexpr int kChunk = 256;
  RGBA gathered[kChunk];
  for (int64_t row = top; row <= bottom; ++row) {
    bool found = false;
    MappedPoint left{}, right{};
    for (const QuadEdge& edge : edges) {
      if (row < edge.upperY || row > edge.lowerY) {
        continue;
      }
      const MappedPoint point = edge.At(row);
      if (!found) {
        left = right = point;
        found = true;
      } else if (point.x < left.x) {
        left = point;
      } else if (point.x > right.x) {
        right = point;
      }
    }
    if (!found) {
      continue;
    }
    const int64_t start = std::clamp<int64_t>(left.x, canvas.left, canvas.right);
    const int64_t end = std::clamp<int64_t>(right.x, canvas.left, canvas.right);
    if (end <= start) {
      continue;
    }
    const int64_t width = right.x - left.x;
    SpanStepper u(left.u, right.u - left.u, start - left.x, width);
    SpanStepper v(left.v, right.v - left.v, start - left.x, width);
    RGBA* dest = canvas.pixels + ptrdiff_t(row) * canvas.pitch;
    for (int64_t from = start; from <= end; from += kChunk) {
      const int count = int(std::min<int64_t>(kChunk, end - from + 1));
      for (int k = 0; k < count; ++k) {
        gathered[k] = source.pixels[ptrdiff_t(v.Value()) * source.width + u.Value()];
        u.Advance();
        v.Advance();
      }
      blendSpan(dest + from, gathered, count);
    }
  }
}

}  // namespace

void Blit(const Canvas& canvas, const SourceImage& source, int x, int y, int mode) {
  if (source.transparent && TransparentIsNoOp(mode)) {
    return;
  }
  const int rowMode = source.opaque && mode == BLEND ? REPLACE : mode;
  if (rowMode == REPLACE) {
    // Plain row copies, inlined: for small images the call into BlendRow costs as much as
    // the copy.
    ForEachBlitRow(canvas, source, x, y, CopyRow);
    return;
  }
  ForEachBlitRow(canvas, source, x, y, [&](RGBA* dest, const RGBA* from, int count) {
    BlendRow(dest, from, count, rowMode);
  });
}

void BlitMasked(const Canvas& canvas, const SourceImage& source, int x, int y, RGBA mask,
                int maskMode, int mode) {
  ForEachBlitRow(canvas, source, x, y, [&](RGBA* dest, const RGBA* from, int count) {
    BlendMaskedRow(dest, from, count, mask, maskMode, mode);
  });
}

void TransformBlit(const Canvas& canvas, const SourceImage& source, const int x[4],
                   const int y[4], int mode) {
  if (source.transparent && TransparentIsNoOp(mode)) {
    return;
  }
  const int rowMode = source.opaque && mode == BLEND ? REPLACE : mode;
  ForEachQuadSpan(canvas, source, x, y, [&](RGBA* dest, const RGBA* from, int count) {
    BlendRow(dest, from, count, rowMode);
  });
}

void TransformBlitMasked(const Canvas& canvas, const SourceImage& source, const int x[4],
                         const int y[4], RGBA mask, int maskMode, int mode) {
  ForEachQuadSpan(canvas, source, x, y, [&](RGBA* dest, const RGBA* from, int count) {
    BlendMaskedRow(dest, from, count, mask, maskMode, mode);
  });
}
