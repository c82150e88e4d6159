#pragma once
// Exact integer roots for the closed forms of the circle and ellipse walks. Each starts
// from a floating-point estimate, which is off by at most one or two for the ranges given,
// and corrects it with exact integer tests. Internal to the pixel library.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pixels {

// The largest x >= low for which fits(x) holds, where fits is true up to some point and
// false after it, and fits(low) holds; `estimate` is a close guess.
template <typename Fits>
int64_t LargestFitting(int64_t estimate, int64_t low, Fits&& fits) {
  int64_t x = std::max(estimate, low);
  while (x > low && !fits(x)) --x;
  while (fits(x + 1)) ++x;
  return x;
}

// For a run of such questions whose answers do not grow: the largest x >= low with fits(x),
// found by stepping down from `start`, the answer before, when it lies a few steps below it;
// else -1, and the caller works the answer out afresh.
template <typename Fits>
int64_t StepDownToFitting(int64_t start, int64_t low, Fits&& fits) {
  for (int64_t x = start; x >= low && x > start - 4; --x) {
    if (fits(x)) return x;
  }
  return -1;
}

// floor(sqrt(n)) for 0 <= n < 2^62.
inline int64_t FloorSqrt(int64_t n) {
  return LargestFitting(int64_t(std::sqrt(double(n))), 0,
                        [n](int64_t x) { return x * x <= n; });
}

// The largest x >= 1 with x * (x - 1) <= n, for 0 <= n < 2^62.
inline int64_t PronicRoot(int64_t n) {
  return LargestFitting(int64_t(0.5 + std::sqrt(double(n) + 0.25)), 1,
                        [n](int64_t x) { return x * (x - 1) <= n; });
}

}  // namespace pixels
