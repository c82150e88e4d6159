/*
 * Computes corners in 64-bit or floating arithmetic and narrows them to int only as the last step.
 */
#include "map/quad.h"

#include <cmath>

#include "map/view_arithmetic.h"

Quad UprightRectangle(int64_t x, int64_t y, int64_t w, int64_t h) {
  const int left = ClampToCoordinate(x), right = ClampToCoordinate(x + w);
  const int top = ClampToCoordinate(y), bottom = ClampToCoordinate(y + h);
  return Quad{{left, right, right, left}, {top, top, bottom, bottom}};
}

Quad RotatedRectangle(double x, double y, double w, double h, double angle) {
  constexpr double kPi = 3.1415927;
  const double radius = std::sqrt(w * w + h * h) / 2;
  // atan(w / h) is undefined only when both are 0; the corners then all lie on the centre.
  const double half = radius == 0 ? 0 : std::atan(w / h);
  const double centreX = x + w / 2, centreY = y + h / 2;
  // Angles run clockwise from straight up, with `half` lying between the vertical and a diagonal.
  // A 30 x 40 rectangle has radius 25, so at angle 0 its top-right corner is about 15 right of and
  // 20 above the centre.
  const double angles[4] = {angle - half, angle + half, angle + kPi - half, angle + half + kPi};
  Quad corners;
  for (int i = 0; i < 4; ++i) {
    corners.x[i] = TruncateToCoordinate(centreX + radius * std::sin(angles[i]));
    corners.y[i] = TruncateToCoordinate(centreY - radius * std::cos(angles[i]));
  }
  return corners;
}
