/*
 * Supplies drawing calls with their geometry: point arrays read out of script objects, and the
 * corner coordinates of blits. For an array, Read runs first and stores either the points or the
 * first fault it meets, and Check later turns that fault into an error worded for the target.
 * Script can run during Read, so a requested stop is tested there after each step that may call
 * it. The blit placements are plain arithmetic on integers and doubles, with no script involved.
 */
#include "graphics/primitive_args.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <js/Array.h>
#include <js/PropertyAndElement.h>

#include "graphics/surface.h"

namespace {

// One element of a point array: an object whose x and y are defined.
enum class PointRead { kOk, kInvalid, kReported };

// A getter that throws makes the element invalid; one whose script reported (or ended the
// game) ends the call with that report.
PointRead ReadPoint(JSContext* cx, JS::HandleObject array, uint32_t index, Point& point) {
  JS::RootedValue element(cx);
  JS::RootedValue x(cx), y(cx);
  bool read = JS_GetElement(cx, array, index, &element);
  if (read && element.isObject()) {
    JS::RootedObject object(cx, &element.toObject());
    read = JS_GetProperty(cx, object, "x", &x) && JS_GetProperty(cx, object, "y", &y);
  }
  // Tested before the read result, so that a stop raised inside a getter wins over calling the
  // element invalid.
  if (IsStopRequested(cx)) return PointRead::kReported;
  if (!read || !element.isObject() || x.isUndefined() || y.isUndefined()) {
    return PointRead::kInvalid;
  }
  point.x = ArgInt(cx, x);
  point.y = ArgInt(cx, y);
  // One test after both conversions covers a stop raised by either of them.
  return IsStopRequested(cx) ? PointRead::kReported : PointRead::kOk;
}

// Sums are formed in long long and limited here, so 2147483647 + 10 becomes 2147483647 instead of
// overflowing.
int ToCoordinate(long long value) {
  return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

}  // namespace

bool PointList::Read(JSContext* cx, JS::HandleObject array, unsigned minimum) {
  points.clear();
  uint32_t length = 0;
  const bool measured = JS::GetArrayLength(cx, array, &length);
  if (IsStopRequested(cx)) return false;
  if (!measured || length < minimum) {
    fault = Fault::kTooFew;
    // True here means only that nothing has been reported yet; the fault waits for Check.
    return true;
  }
  for (uint32_t i = 0; i < length; ++i) {
    Point point;
    switch (ReadPoint(cx, array, i, point)) {
      case PointRead::kOk: points.push_back(point); break;
      case PointRead::kInvalid:
        // Reading ends at the first bad element. The points before it stay in the list, so callers
        // must pass Check before drawing.
        fault = Fault::kInvalidElement;
        faultIndex = i;
        return true;
      case PointRead::kReported: return false;
    }
  }
  return true;
}

bool PointList::Check(NativeCall& call, const char* prefix) const {
  switch (fault) {
    case Fault::kNone: return true;
    case Fault::kTooFew: return call.FailF("%sNot enough points in array", prefix);
    case Fault::kInvalidElement:
      return call.FailF("%sInvalid object at array index %d", prefix, int(faultIndex));
  }
  return true;
}

// The other three corners stay 0 and carry no meaning while rectangle is true.
BlitPlacement BlitPlacement::At(int x, int y) {
  BlitPlacement placement;
  placement.rectangle = true;
  placement.x[0] = x;
  placement.y[0] = y;
  return placement;
}

BlitPlacement BlitPlacement::Rotated(int x, int y, int w, int h, double angle) {
  constexpr double kPi = 3.1415927;
  const double centreX = x + w / 2.0, centreY = y + h / 2.0;
  const double radius = std::sqrt(double(w) * w + double(h) * h) / 2;
  const double a = std::atan(double(w) / h);
  // Angles run clockwise from straight up, as y grows downward. With w = 4, h = 2 and angle 0, a
  // is about 1.107 and the radius about 2.236, so the first corner lies 2 left of and 1 above the
  // centre.
  const double angles[4] = {angle - a, angle + a, angle + (kPi - a), angle + (a + kPi)};
  BlitPlacement placement;
  for (int i = 0; i < 4; ++i) {
    placement.x[i] = TruncateToInt(centreX + radius * std::sin(angles[i]));
    placement.y[i] = TruncateToInt(centreY - radius * std::cos(angles[i]));
  }
  return placement;
}

BlitPlacement BlitPlacement::Zoomed(int x, int y, int w, int h, double factor) {
  // With x = 10, w = 5 and factor 1.5, the product 7.5 is cut to 7 and right is 17.
  const int right = ToCoordinate((long long)x + TruncateToInt(w * factor));
  const int bottom = ToCoordinate((long long)y + TruncateToInt(h * factor));
  return Corners(x, y, right, y, right, bottom, x, bottom);
}

BlitPlacement BlitPlacement::Corners(int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                                     int y4) {
  return BlitPlacement{false, {x1, x2, x3, x4}, {y1, y2, y3, y4}};
}
