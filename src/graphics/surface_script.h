#pragma once
// The Surface script object: owns one CSurface and releases it when collected. Natives take
// a surface as a CSurface& parameter (script/binder.h); one of another kind reports "Invalid
// surface object" and the argument message with the type word "Surface".
#include <jsapi.h>

#include <cstddef>
#include <memory>

#include "graphics/surface.h"
#include "script/wrapped_kind.h"

template <>
struct WrappedKind<CSurface> : HeapKind<CSurface> {
  static constexpr const char* kName = "Surface";
  static constexpr JSClass kClass = WrappedClassOf<CSurface>("Surface");
  static void ReportInvalid(JSContext* cx, JS::HandleValue value);
  // The pixels count against the run's memory limit (script/native_memory.h).
  static size_t BytesHeld(const CSurface& surface) { return surface.PixelBytes(); }
};

// An empty surface for a new Surface object of the run of `cx`: its pixel memory is asked of
// the run's memory limit before it is allocated, which reports "out of memory" when it is
// refused (the surface's change then fails).
std::unique_ptr<CSurface> NewScriptSurface(JSContext* cx);
// A new Surface object that owns `surface`; null on failure (after the report when the run's
// memory limit refuses its pixels), the surface then released. Its pixels go on asking the
// run's limit before they grow.
JSObject* CreateSurfaceObject(JSContext* cx, std::unique_ptr<CSurface> surface);
