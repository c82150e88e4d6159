#pragma once
// Colour-matrix transforms of pixel rectangles (applyColorFX and applyColorFX4 of surfaces).
#include "graphics/pixels/rgba.h"

// Twelve integers; a coefficient of 255 stands for 1.
struct ColorMatrix {
  int rn, rr, rg, rb;  // red offset, red from red, green, blue
  int gn, gr, gg, gb;
  int bn, br, bg, bb;
};
constexpr ColorMatrix kIdentityColorMatrix{0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255};

// Applies `m` to one pixel; alpha stays.
RGBA ApplyColorMatrix(RGBA pixel, const ColorMatrix& m);

// Applies `m` to the rectangle (x, y, w, h), clipped to the image of width x height pixels.
void ApplyColorMatrix(RGBA* pixels, int width, int height, int x, int y, int w, int h,
                      const ColorMatrix& m);

// Four-corner form: the matrices are interpolated over the rectangle as given (before it is
// clipped); coefficients act as if divided by 256.
void ApplyColorMatrix4(RGBA* pixels, int width, int height, int x, int y, int w, int h,
                       const ColorMatrix& topLeft, const ColorMatrix& topRight,
                       const ColorMatrix& bottomLeft, const ColorMatrix& bottomRight);
