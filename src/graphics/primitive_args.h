#pragma once
// Argument types of the drawing functions that Surface and Screen share (script/arg_traits.h):
// point arrays, the fourth point of a cubic curve, and the geometry of the blits.
#include <jsapi.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "graphics/pixels/rgba.h"
#include "script/arg_traits.h"
#include "script/binding.h"

// The points of an array argument: each element an object whose x and y are defined, both
// converted as integers. The conversion checks that the argument is an array (type word
// "Array"); its points are read once every argument is converted, as their getters may run
// script. A short array or a bad element is reported by the drawing function (Check), since
// the message's prefix belongs to the target it draws on.
class PointList {
public:
  // Reads the points of `array`, when it has at least `minimum`; false when a coordinate's
  // conversion, or the script of a getter, has reported.
  bool Read(JSContext* cx, JS::HandleObject array, unsigned minimum);
  // Reports the fault found by Read after `prefix` ("Not enough points in array", "Invalid
  // object at array index %d"); true when there is none.
  bool Check(NativeCall& call, const char* prefix) const;

  std::vector<Point> points;

private:
  enum class Fault { kNone, kTooFew, kInvalidElement };
  Fault fault = Fault::kNone;
  uint32_t faultIndex = 0;
};

// A point array of at least `Minimum` points.
template <unsigned Minimum>
struct PointArray : PointList {};

template <unsigned Minimum>
struct ArgTraits<PointArray<Minimum>> {
  using ArrayTraits = ArgTraits<ArrayArg>;
  struct Holder {
    explicit Holder(NativeCall& call) : array(call) {}
    ArrayTraits::Holder array;
    PointArray<Minimum> list;
  };
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    return ArrayTraits::Convert(call, index, held.array);
  }
  static bool Take(NativeCall& call, unsigned, Holder& held) {
    return held.list.Read(call.cx, held.array.object, Minimum);
  }
  static PointArray<Minimum>& Pass(Holder& held) { return held.list; }
};

// The fourth point of a cubic bezierCurve: its two trailing arguments, converted only when
// both are given.
struct CurveEnd {
  bool given = false;
  int x = 0, y = 0;
};

template <>
struct IsOptionalArg<CurveEnd> : std::true_type {};

template <>
struct ArgTraits<CurveEnd> : ValueArg<CurveEnd> {
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    CurveEnd& end = held.value;
    end.given = call.Has(index + 1);
    return !end.given || (call.Int(index, end.x) && call.Int(index + 1, end.y));
  }
};

// Where a blit puts its source: a rectangle with its top-left corner at (x[0], y[0]), or the
// quadrilateral of four corners (top-left, top-right, bottom-right, bottom-left). Screen and
// Surface share the geometry.
struct BlitPlacement {
  bool rectangle = false;
  int x[4] = {0, 0, 0, 0};
  int y[4] = {0, 0, 0, 0};

  static BlitPlacement At(int x, int y);
  // The rectangle (x, y, w, h) turned by `angle` radians about its centre.
  static BlitPlacement Rotated(int x, int y, int w, int h, double angle);
  // The rectangle at (x, y) with its size times `factor`, each product cut toward zero.
  static BlitPlacement Zoomed(int x, int y, int w, int h, double factor);
  static BlitPlacement Corners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
};
