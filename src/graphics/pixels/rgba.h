#pragma once
// RGBA pixels and the blend-mode numbers shared by surfaces, the video driver and scripts.
#include <cstdint>

struct RGBA {
  uint8_t red, green, blue, alpha;
};

constexpr RGBA MakeRGBA(int red, int green, int blue, int alpha = 255) {
  return RGBA{uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(alpha)};
}
constexpr bool operator==(RGBA a, RGBA b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}
constexpr bool operator!=(RGBA a, RGBA b) { return !(a == b); }

enum BlendMode : int {
  BLEND = 0,
  REPLACE = 1,
  RGB_ONLY = 2,
  ALPHA_ONLY = 3,
  ADD = 4,
  SUBTRACT = 5,
  MULTIPLY = 6,
  AVERAGE = 7,
  INVERT = 8,
};
constexpr int kNumBlendModes = 9;
constexpr bool IsBlendMode(int mode) { return mode >= 0 && mode < kNumBlendModes; }

// Integer coordinates of one point of a series or polygon.
struct Point {
  int x, y;
};
