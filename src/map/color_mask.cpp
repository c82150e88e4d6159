#include "map/color_mask.h"

#include <cstdint>

namespace {

// One channel part way from `from` to `to`. The products are 64-bit because fades may last
// billions of frames.
uint8_t Between(uint8_t to, uint8_t from, int total, int left) {
  const int64_t done = int64_t(total) - left;
  return uint8_t((int64_t(to) * done + int64_t(from) * left) / total);
}

}  // namespace

void ColorMask::Set(RGBA colour, int frames) {
  if (frames == 0) {
    current = start = target = colour;
  }
  if (current.alpha == 0) {
    current = MakeRGBA(colour.red, colour.green, colour.blue, 0);
  }
  framesTotal = framesLeft = frames;
  target = colour;
  start = current;
}

void ColorMask::Advance() {
  if (framesTotal > 0 && framesLeft > 0) {
    current = RGBA{Between(target.red, start.red, framesTotal, framesLeft),
                   Between(target.green, start.green, framesTotal, framesLeft),
                   Between(target.blue, start.blue, framesTotal, framesLeft),
                   Between(target.alpha, start.alpha, framesTotal, framesLeft)};
    --framesLeft;
  } else {
    current = target;
  }
}
