#pragma once
// The Surface script object: owns one CSurface and releases it when collected. Natives take
// a surface as a CSurface& parameter (script/binder.h); one of another kind reports "Invalid
// surface object" and the argument message with the type word "Surface".
#include <jsapi.h>

#include <memory>

#include "graphics/surface.h"
#include "script/wrapped_kind.h"

template <>
struct WrappedKind<CSurface> : HeapKind<CSurface> {
  static constexpr const char* kName = "Surface";
  static constexpr JSClass kClass = WrappedClassOf<CSurface>("Surface");
  static void ReportInvalid(JSContext* cx, JS::HandleValue value);
};

// A new Surface object that owns `surface`; null on failure, the surface then released.
JSObject* CreateSurfaceObject(JSContext* cx, std::unique_ptr<CSurface> surface);
