#pragma once
// The per-pixel blend operators as inline templates, shared by the single-pixel functions,
// the row loops and the rasteriser. Internal to the pixel library.
#include <algorithm>
#include <type_traits>

#include "graphics/pixels/rgba.h"

namespace pixels {

// x / 255 without a division; exact for 0 <= x <= 65534, which covers every product of two
// channel values and every sum of the form a * w + b * (255 - w) (at most 255 * 255).
constexpr int Div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

// Which alpha BLEND leaves behind: a drawn colour makes the pixel opaque, a blitted pixel
// mixes its own alpha into the destination's.
enum class BlendAlpha { kOpaque, kMixed };

// Applies the operator of blend mode `Mode` to `d` with paint `p` and weight `w`. The colour
// channels of `p` are what is painted; p.alpha is the paint's own alpha, which REPLACE and
// ALPHA_ONLY store and which the mixed BLEND alpha weighs.
template <int Mode, BlendAlpha kAlpha>
inline void ApplyOperator(RGBA& d, RGBA p, int w) {
  if constexpr (Mode == BLEND) {
    const int rest = 255 - w;
    d.red = uint8_t(Div255(p.red * w + d.red * rest));
    d.green = uint8_t(Div255(p.green * w + d.green * rest));
    d.blue = uint8_t(Div255(p.blue * w + d.blue * rest));
    d.alpha = kAlpha == BlendAlpha::kOpaque ? 255 : uint8_t(Div255(p.alpha * w + d.alpha * rest));
  } else if constexpr (Mode == REPLACE) {
    d = p;
  } else if constexpr (Mode == RGB_ONLY) {
    d.red = p.red;
    d.green = p.green;
    d.blue = p.blue;
  } else if constexpr (Mode == ALPHA_ONLY) {
    d.alpha = p.alpha;
  } else {
    const int r = Div255(p.red * w), g = Div255(p.green * w), b = Div255(p.blue * w);
    if constexpr (Mode == ADD) {
      d.red = uint8_t(std::min(255, d.red + r));
      d.green = uint8_t(std::min(255, d.green + g));
      d.blue = uint8_t(std::min(255, d.blue + b));
    } else if constexpr (Mode == SUBTRACT) {
      d.red = uint8_t(std::max(0, d.red - r));
      d.green = uint8_t(std::max(0, d.green - g));
      d.blue = uint8_t(std::max(0, d.blue - b));
    } else if constexpr (Mode == MULTIPLY) {
      d.red = uint8_t(Div255(r * d.red));
      d.green = uint8_t(Div255(g * d.green));
      d.blue = uint8_t(Div255(b * d.blue));
    } else if constexpr (Mode == AVERAGE) {
      d.red = uint8_t((d.red + r) >> 1);
      d.green = uint8_t((d.green + g) >> 1);
      d.blue = uint8_t((d.blue + b) >> 1);
    } else {
      static_assert(Mode == INVERT, "unknown blend mode");
      d.red = uint8_t(Div255((255 - r) * d.red));
      d.green = uint8_t(Div255((255 - g) * d.green));
      d.blue = uint8_t(Div255((255 - b) * d.blue));
    }
  }
}

// Form 1: a drawing colour weighted by its own alpha.
template <int Mode>
inline void ApplyColor(RGBA& d, RGBA paint) {
  ApplyOperator<Mode, BlendAlpha::kOpaque>(d, paint, paint.alpha);
}

// Form 2: a source pixel weighted by its own alpha.
template <int Mode>
inline void ApplyPixel(RGBA& d, RGBA source) {
  ApplyOperator<Mode, BlendAlpha::kMixed>(d, source, source.alpha);
}

// Changes the colour channels of `s` by mask `m` in mask mode `MaskMode` and returns the
// weight the source is then applied with. s.alpha is left as it was: the operator still
// needs the unmasked alpha. Mask modes outside the nine blend modes change nothing.
template <int MaskMode>
inline int ApplyMask(RGBA& s, RGBA m) {
  const int a = s.alpha;
  if constexpr (MaskMode == BLEND) {
    const int rest = 255 - m.alpha;
    s.red = uint8_t(Div255(s.red * rest + m.red * m.alpha));
    s.green = uint8_t(Div255(s.green * rest + m.green * m.alpha));
    s.blue = uint8_t(Div255(s.blue * rest + m.blue * m.alpha));
    return Div255(a * rest + m.alpha * m.alpha);
  } else if constexpr (MaskMode == REPLACE || MaskMode == RGB_ONLY) {
    s.red = m.red;
    s.green = m.green;
    s.blue = m.blue;
    return MaskMode == REPLACE ? m.alpha : a;
  } else if constexpr (MaskMode == ALPHA_ONLY) {
    return m.alpha;
  } else if constexpr (MaskMode == ADD) {
    s.red = uint8_t(std::min(255, s.red + m.red));
    s.green = uint8_t(std::min(255, s.green + m.green));
    s.blue = uint8_t(std::min(255, s.blue + m.blue));
    return std::min(255, a + m.alpha);
  } else if constexpr (MaskMode == SUBTRACT) {
    s.red = uint8_t(std::max(0, s.red - m.red));
    s.green = uint8_t(std::max(0, s.green - m.green));
    s.blue = uint8_t(std::max(0, s.blue - m.blue));
    return std::max(0, a - m.alpha);
  } else if constexpr (MaskMode == MULTIPLY) {
    s.red = uint8_t(Div255(s.red * m.red));
    s.green = uint8_t(Div255(s.green * m.green));
    s.blue = uint8_t(Div255(s.blue * m.blue));
    return Div255(a * m.alpha);
  } else if constexpr (MaskMode == AVERAGE) {
    s.red = uint8_t((s.red + m.red) >> 1);
    s.green = uint8_t((s.green + m.green) >> 1);
    s.blue = uint8_t((s.blue + m.blue) >> 1);
    return a;
  } else if constexpr (MaskMode == INVERT) {
    s.red = uint8_t(Div255((255 - m.red) * s.red));
    s.green = uint8_t(Div255((255 - m.green) * s.green));
    s.blue = uint8_t(Div255((255 - m.blue) * s.blue));
    return Div255((255 - m.alpha) * a);
  } else {
    return a;
  }
}

// Form 3: a source pixel changed by a mask, applied with the masked weight.
template <int Mode, int MaskMode>
inline void ApplyMaskedPixel(RGBA& d, RGBA source, RGBA mask) {
  const int weight = ApplyMask<MaskMode>(source, mask);
  ApplyOperator<Mode, BlendAlpha::kMixed>(d, source, weight);
}

template <int N>
using ModeConstant = std::integral_constant<int, N>;

// Calls f(ModeConstant<mode>()) for a blend mode; other values call nothing.
template <typename F>
inline void DispatchMode(int mode, F&& f) {
  switch (mode) {
    case BLEND: f(ModeConstant<BLEND>()); break;
    case REPLACE: f(ModeConstant<REPLACE>()); break;
    case RGB_ONLY: f(ModeConstant<RGB_ONLY>()); break;
    case ALPHA_ONLY: f(ModeConstant<ALPHA_ONLY>()); break;
    case ADD: f(ModeConstant<ADD>()); break;
    case SUBTRACT: f(ModeConstant<SUBTRACT>()); break;
    case MULTIPLY: f(ModeConstant<MULTIPLY>()); break;
    case AVERAGE: f(ModeConstant<AVERAGE>()); break;
    case INVERT: f(ModeConstant<INVERT>()); break;
    default: break;
  }
}

// As DispatchMode for mask modes, where every other value stands for "no change" (-1).
template <typename F>
inline void DispatchMaskMode(int maskMode, F&& f) {
  if (IsBlendMode(maskMode)) {
    DispatchMode(maskMode, f);
  } else {
    f(ModeConstant<-1>());
  }
}

}  // namespace pixels
