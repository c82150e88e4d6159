#pragma once
// The ColorMatrix script object: twelve integers for Surface.applyColorFX and
// applyColorFX4, with no properties and no methods. Natives take a matrix as a
// const ColorMatrix& parameter (script/binder.h); anything else (arrays too) reports
// "Invalid colormatrix object" and the argument message with the type word "ColorMatrix".
#include <jsapi.h>

#include "graphics/pixels/color_matrix.h"
#include "script/wrapped_kind.h"

template <>
struct WrappedKind<ColorMatrix> : HeapKind<ColorMatrix> {
  static constexpr const char* kName = "ColorMatrix";
  static constexpr JSClass kClass = WrappedClassOf<ColorMatrix>("ColorMatrix");
  static void ReportInvalid(JSContext* cx, JS::HandleValue value);
};
