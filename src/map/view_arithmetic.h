#pragma once
// Saturating arithmetic for drawing maps. Cameras, scale factors, parallax factors and angles
// are script values, so the products the drawing geometry makes can leave the range of int.
// The geometry is worked out in 64 bits and doubles; only the values handed to the video
// driver are narrowed to int, and values that fit come out exactly as plain int arithmetic
// would give them.
#include <cmath>
#include <cstdint>
#include <limits>

// Far beyond any position or size a frame can use, and far enough inside int64_t that sums
// and differences of a few such values cannot overflow.
constexpr int64_t kViewLimit = int64_t(1) << 60;

// `value` truncated toward zero and held inside -kViewLimit..kViewLimit; NaN gives 0.
inline int64_t TruncateToView(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(kViewLimit)) return kViewLimit;
  if (value <= -double(kViewLimit)) return -kViewLimit;
  return int64_t(value);
}

// `value` held inside the range of int, as a coordinate or size for the driver.
inline int ClampToCoordinate(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(value);
}

// `value` truncated toward zero and held inside the range of int; NaN gives 0.
inline int TruncateToCoordinate(double value) {
  return ClampToCoordinate(TruncateToView(value));
}

// `pixels` x `factor` truncated toward zero, as a size on the screen: at most the largest int.
// NaN gives 0.
inline int ScaledLength(int64_t pixels, double factor) {
  return TruncateToCoordinate(double(pixels) * factor);
}
