#pragma once
// Surfaces for the CSurface tests: a source whose pixel (x, y) is (x, y, 0, 255), so that a
// result pixel tells where it came from.
#include <gtest/gtest.h>

#include <ostream>

#include "graphics/surface.h"

inline std::ostream& operator<<(std::ostream& out, RGBA pixel) {
  return out << "(" << int(pixel.red) << ", " << int(pixel.green) << ", " << int(pixel.blue) << ", "
             << int(pixel.alpha) << ")";
}

inline RGBA CoordinatePixel(int x, int y) { return MakeRGBA(x, y, 0, 255); }

inline CSurface CoordinateSurface(int width, int height) {
  CSurface surface;
  EXPECT_TRUE(surface.Create(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) surface.GetPixels()[y * width + x] = CoordinatePixel(x, y);
  }
  return surface;
}

inline CSurface FilledSurface(int width, int height, RGBA color) {
  CSurface surface;
  EXPECT_TRUE(surface.CreateFilled(width, height, color));
  return surface;
}

constexpr RGBA kTransparent = MakeRGBA(0, 0, 0, 0);
constexpr RGBA kOpaqueBlack = MakeRGBA(0, 0, 0, 255);
