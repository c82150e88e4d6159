// The blend operators on single pixels and on rows. The mode is resolved once per call, so
// every row loop runs one operator without branching on the mode.
#include "graphics/pixels/blend.h"


#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/blend_ops.h"

using namespace pixels;

void BlendColor(RGBA& dest, RGBA paint, int mode) {
  DispatchMode(mode, [&](auto m) { ApplyColor<decltype(m)::value>(dest, paint); });
}

void BlendPixel(RGBA& dest, RGBA source, int mode) {
  DispatchMode(mode, [&](auto m) { ApplyPixel<decltype(m)::value>(dest, source); });
}

void BlendMasked(RGBA& dest, RGBA source, RGBA mask, int maskMode, int mode) {
  DispatchMode(mode, [&](auto m) {
    DispatchMaskMode(maskMode, [&](auto mm) {
      ApplyMaskedPixel<decltype(m)::value, decltype(mm)::value>(dest, source, mask);
    });
  });
}

namespace {

// Fallback for modes with no vector kernel. It has the FillRowKernel signature, so each
// instantiation can be handed out as a plain function pointer.
template <int Mode>
void FillRowWithOperator(RGBA* dest, int count, RGBA paint) {
  for (int i = 0; i < count; ++i) {
    ApplyColor<Mode>(dest[i], paint);
  }
}

void LeaveRowUnchanged(RGBA*, int, RGBA) {}

}  // namespace

// The choice depends on the paint as well as the mode, so the kernel must be called with the same
// paint: a solid kernel given another one would simply overwrite the row.
FillRowKernel pixels::FillRowKernelFor(int mode, RGBA paint) {
  if (FillsSolid(mode, paint)) {
    // The static keeps the processor check to the first call.
    static const FillRowKernel solid = BestFillRowSolidKernel();
    return solid;
  }
  if (mode == BLEND) {
    static const FillRowKernel blend = BestFillRowKernel();
    return blend;
  }
  // Null for modes outside the five combining ones, which then go on to the operator loop.
  if (const FillRowKernel combine = FillRowCombineKernelSse2(mode)) {
    return combine;
  }
  // Stays in place when no mode matches, so the caller always gets a kernel it can call.
  FillRowKernel kernel = LeaveRowUnchanged;
  DispatchMode(mode, [&](auto m) { kernel = FillRowWithOperator<decltype(m)::value>; });
  return kernel;
}

void FillRow(RGBA* dest, int count, RGBA paint, int mode) {
  FillRowKernelFor(mode, paint)(dest, count, paint);
}

void PaintRow(RGBA* dest, const RGBA* colors, int count, int mode) {
  if (count <= 0) {
    return;
  }
  // Painting leaves the pixel opaque, while blitting blends the alpha too: alpha 128 onto alpha 0
  // gives 255 here, but 128 * 128 / 255 = 64 in BlendRow.
  if (mode == BLEND) {
    static const PaintRowKernel kernel = BestPaintRowKernel();
    kernel(dest, colors, count);
    return;
  }
  // Only BLEND treats a drawn colour's alpha unlike a blitted pixel's.
  BlendRow(dest, colors, count, mode);
}

void BlendRow(RGBA* dest, const RGBA* source, int count, int mode) {
  if (count <= 0) {
    return;
  }
  if (mode == REPLACE) {
    CopyRow(dest, source, count);
    return;
  }
  if (mode == BLEND) {
    static const BlendRowKernel kernel = BestBlendRowKernel();
    kernel(dest, source, count);
    return;
  }
  // The test is needed because BlendRowCombineSse2 does nothing for other modes.
  if (HasCombineKernel(mode)) {
    BlendRowCombineSse2(dest, source, count, mode);
    return;
  }
  DispatchMode(mode, [&](auto m) {
    for (int i = 0; i < count; ++i) {
      ApplyPixel<decltype(m)::value>(dest[i], source[i]);
    }
  });
}

void BlendMaskedRow(RGBA* dest, const RGBA* source, int count, RGBA mask, int maskMode,
                    int mode) {
  // Here the mask's alpha scales only the weight: source and mask alpha 128 give weight 64, and
  // onto alpha 0 the result is 128 * 64 / 255 = 32.
  if (mode == BLEND && maskMode == MULTIPLY) {
    BlendMaskedRowMultiplyBlendSse2(dest, source, count, mask);
    return;
  }
  DispatchMode(mode, [&](auto m) {
    DispatchMaskMode(maskMode, [&](auto mm) {
      for (int i = 0; i < count; ++i) {
        ApplyMaskedPixel<decltype(m)::value, decltype(mm)::value>(dest[i], source[i], mask);
      }
    });
  });
}
