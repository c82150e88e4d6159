// Colour-matrix transforms. Sums are taken in 64 bits so that any script-given coefficients
// stay well defined; for ordinary coefficients the results equal 32-bit arithmetic.
#include "graphics/pixels/color_matrix.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using Coefficients = std::array<int64_t, 12>;

Coefficients ToCoefficients(const ColorMatrix& m) {
  return {m.rn, m.rr, m.rg, m.rb, m.gn, m.gr, m.gg, m.gb, m.bn, m.br, m.bg, m.bb};
}

uint8_t ClampToChannel(int64_t value) { return uint8_t(std::clamp<int64_t>(value, 0, 255)); }

// The part of the rectangle (x, y, w, h) inside a width x height image.
struct ClippedRect {
  int x, y, w, h;
  bool empty;
};

ClippedRect ClipToImage(int width, int height, int x, int y, int w, int h) {
  int64_t cx = x, cy = y, cw = w, ch = h;
  if (cx < 0) {
    cw += cx;
    cx = 0;
  }
  if (cy < 0) {
    ch += cy;
    cy = 0;
  }
  cw = std::min<int64_t>(cw, width - cx);
  ch = std::min<int64_t>(ch, height - cy);
  const bool empty = cw < 1 || ch < 1;
  return {int(cx), int(cy), empty ? 0 : int(cw), empty ? 0 : int(ch), empty};
}

// One output channel of the four-corner form: `left` and `right` are the offset and the three
// coefficients of that channel, weighted k and g out of 256.
uint8_t CornerChannel(const int64_t* left, const int64_t* right, int64_t k, int64_t g,
                      RGBA pixel) {
  const int64_t sum = (left[1] * k + right[1] * g) * pixel.red +
                      (left[2] * k + right[2] * g) * pixel.green +
                      (left[3] * k + right[3] * g) * pixel.blue;
  return ClampToChannel((sum >> 16) + ((left[0] * k + right[0] * g) >> 8));
}

}  // namespace

RGBA ApplyColorMatrix(RGBA pixel, const ColorMatrix& m) {
  const int64_t r = pixel.red, g = pixel.green, b = pixel.blue;
  const auto channel = [&](int64_t offset, int64_t fromRed, int64_t fromGreen,
                           int64_t fromBlue) {
    return ClampToChannel((fromRed * r + fromGreen * g + fromBlue * b) / 255 + offset);
  };
  return RGBA{channel(m.rn, m.rr, m.rg, m.rb), channel(m.gn, m.gr, m.gg, m.gb),
              channel(m.bn, m.br, m.bg, m.bb), pixel.alpha};
}

void ApplyColorMatrix(RGBA* pixels, int width, int height, int x, int y, int w, int h,
                      const ColorMatrix& m) {
  const ClippedRect area = ClipToImage(width, height, x, y, w, h);
  if (area.empty) {
    return;
  }
  for (int row = area.y; row < area.y + area.h; ++row) {
    RGBA* line = pixels + ptrdiff_t(row) * width;
    for (int column = area.x; column < area.x + area.w; ++column) {
      line[column] = ApplyColorMatrix(line[column], m);
    }
  }
}

void ApplyColorMatrix4(RGBA* pixels, int width, int height, int x, int y, int w, int h,
                       const ColorMatrix& topLeft, const ColorMatrix& topRight,
                       const ColorMatrix& bottomLeft, const ColorMatrix& bottomRight) {
  const ClippedRect area = ClipToImage(width, height, x, y, w, h);
  if (area.empty) {
    return;
  }
  // The clipped rectangle lies inside the given one, so w and h are at least 1 here.
  const Coefficients tl = ToCoefficients(topLeft), tr = ToCoefficients(topRight);
  const Coefficients bl = ToCoefficients(bottomLeft), br = ToCoefficients(bottomRight);
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int64_t dy = int64_t(row) - y;
    Coefficients left, right;
    for (int i = 0; i < 12; ++i) {
      left[i] = (tl[i] * (h - dy) + bl[i] * dy) / h;
      right[i] = (tr[i] * (h - dy) + br[i] * dy) / h;
    }
    RGBA* line = pixels + ptrdiff_t(row) * width;
    for (int column = area.x; column < area.x + area.w; ++column) {
      const int64_t g = ((int64_t(column) - x) * 256) / w;
      const int64_t k = 256 - g;
      const RGBA pixel = line[column];
      line[column] = RGBA{CornerChannel(&left[0], &right[0], k, g, pixel),
                          CornerChannel(&left[4], &right[4], k, g, pixel),
                          CornerChannel(&left[8], &right[8], k, g, pixel), pixel.alpha};
    }
  }
}
