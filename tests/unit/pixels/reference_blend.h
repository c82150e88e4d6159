/*
 * Works out one blended pixel at a time in integers from 0 to 255. Color and Pixel both pass the
 * paint's own alpha to Apply as the weight and part only over the alpha that BLEND leaves. Masked
 * first folds the mask into the source and then ends in Apply too. No state is kept between calls.
 */
#pragma once
// The blend tables written out with plain division by 255, the yardstick for the library's
// operators and their fast paths.
#include <algorithm>

#include "graphics/pixels/rgba.h"

namespace reference {

// The operator of `mode` with paint p and weight w. `drawn` selects the colour-onto-pixel
// form, whose BLEND makes the pixel opaque.
inline RGBA Apply(RGBA d, RGBA p, int w, int mode, bool drawn) {
  const int pc[3] = {p.red, p.green, p.blue};
  int dc[3] = {d.red, d.green, d.blue};
  int alpha = d.alpha;
  for (int i = 0; i < 3; ++i) {
    // Truncated before it meets the pixel, unlike BLEND, which divides once at the end: paint 200
    // at weight 128 gives 100 here.
    const int weighted = pc[i] * w / 255;
    switch (mode) {
      case BLEND: dc[i] = (pc[i] * w + dc[i] * (255 - w)) / 255; break;
      case REPLACE:
      case RGB_ONLY: dc[i] = pc[i]; break;
      case ADD: dc[i] = std::min(255, dc[i] + weighted); break;
      case SUBTRACT: dc[i] = std::max(0, dc[i] - weighted); break;
      case MULTIPLY: dc[i] = weighted * dc[i] / 255; break;
      case AVERAGE: dc[i] = (dc[i] + weighted) / 2; break;
      case INVERT: dc[i] = (255 - weighted) * dc[i] / 255; break;
      default: break;
    }
  }
  if (mode == BLEND) {
    alpha = drawn ? 255 : (p.alpha * w + d.alpha * (255 - w)) / 255;
  } else if (mode == REPLACE || mode == ALPHA_ONLY) {
    // The weight plays no part here. RGB_ONLY and the arithmetic modes keep the pixel's alpha.
    alpha = p.alpha;
  }
  return MakeRGBA(dc[0], dc[1], dc[2], alpha);
}

inline RGBA Color(RGBA d, RGBA paint, int mode) { return Apply(d, paint, paint.alpha, mode, true); }

inline RGBA Pixel(RGBA d, RGBA source, int mode) {
  return Apply(d, source, source.alpha, mode, false);
}

inline RGBA Masked(RGBA d, RGBA s, RGBA m, int maskMode, int mode) {
  const int sc[3] = {s.red, s.green, s.blue};
  const int mc[3] = {m.red, m.green, m.blue};
  int c[3] = {s.red, s.green, s.blue};
  int a = s.alpha;
  for (int i = 0; i < 3; ++i) {
    switch (maskMode) {
      case BLEND: c[i] = (sc[i] * (255 - m.alpha) + mc[i] * m.alpha) / 255; break;
      case REPLACE:
      case RGB_ONLY: c[i] = mc[i]; break;
      case ADD: c[i] = std::min(255, sc[i] + mc[i]); break;
      case SUBTRACT: c[i] = std::max(0, sc[i] - mc[i]); break;
      case MULTIPLY: c[i] = sc[i] * mc[i] / 255; break;
      case AVERAGE: c[i] = (sc[i] + mc[i]) / 2; break;
      case INVERT: c[i] = (255 - mc[i]) * sc[i] / 255; break;
      default: break;
    }
  }
  switch (maskMode) {
    // The mask's alpha is both value and weight: source 255 with mask 128 gives 48769 / 255 = 191.
    case BLEND: a = (s.alpha * (255 - m.alpha) + m.alpha * m.alpha) / 255; break;
    case REPLACE:
    case ALPHA_ONLY: a = m.alpha; break;
    case ADD: a = std::min(255, a + m.alpha); break;
    case SUBTRACT: a = std::max(0, a - m.alpha); break;
    case MULTIPLY: a = a * m.alpha / 255; break;
    case INVERT: a = (255 - m.alpha) * a / 255; break;
    default: break;
  }
  // The combined alpha serves only as the weight; the paint keeps the source's alpha, which is
  // what REPLACE stores.
  return Apply(d, MakeRGBA(c[0], c[1], c[2], s.alpha), a, mode, false);
}

}  // namespace reference
