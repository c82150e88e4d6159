// The Surface object: class, constructor, properties, clone, save and the method table.
#include "graphics/surface_script.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "graphics/color_script.h"
#include "graphics/graphics_registrations.h"
#include "graphics/image_services.h"
#include "graphics/surface.h"
#include "graphics/surface_script_natives.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/run_context.h"

namespace {

CSurface* GetSurface(const JS::Value& value) { return GetWrapped<CSurface>(value, &kSurfaceClass); }

// ---- Properties ---------------------------------------------------------------------------

// Reading width, height or blendMode.
template <int (CSurface::*read)() const>
bool GetProperty(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (const CSurface* surface = GetSurface(args.thisv())) args.rval().setInt32((surface->*read)());
  return !IsStopRequested(cx);
}

// Writing the width or height resizes; a negative value counts as 0.
template <bool isWidth>
bool SetSize(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  const int value = std::max(0, ArgInt(cx, args.get(0)));
  if (IsStopRequested(cx)) return false;
  CSurface* surface = GetSurface(args.thisv());
  if (!surface) return true;
  const int width = isWidth ? value : surface->GetWidth();
  const int height = isWidth ? surface->GetHeight() : value;
  if (surface->Resize(width, height)) return true;
  ReportScriptErrorF(cx, "surface.%s failed\nSurface too large...\n'%d by %d'",
                     isWidth ? "width" : "height", width, height);
  return false;
}

bool SetBlendMode(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  const int mode = ArgInt(cx, args.get(0));
  if (IsStopRequested(cx)) return false;
  if (CSurface* surface = GetSurface(args.thisv())) surface->SetBlendMode(mode);
  return true;
}

constexpr unsigned kPropertyAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
const PropertySpec kSurfaceProperties[] = {
    {"width", GetProperty<&CSurface::GetWidth>, SetSize<true>, kPropertyAttributes},
    {"height", GetProperty<&CSurface::GetHeight>, SetSize<false>, kPropertyAttributes},
    {"blendMode", GetProperty<&CSurface::GetBlendMode>, SetBlendMode, kPropertyAttributes},
};

// ---- Constructor, clone and save ------------------------------------------------------

// new Surface(width, height, colour) or new Surface(filename).
bool SurfaceConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "SurfaceConstructor");
  if (!call.Require(1)) return false;
  auto surface = std::make_unique<CSurface>();
  if (call.Count() >= 3 && IsColorObject(call.args[2])) {
    int width, height;
    RGBA color;
    if (!call.Int(0, width) || !call.Int(1, height) || !ColorArg(call, 2, color)) return false;
    if (width < 0 || height < 0) {
      return call.FailF(
          "Surface constructor failed\nSurfaces cannot have negative sizes...\n'%d by %d'", width,
          height);
    }
    if (!surface->CreateFilled(width, height, color)) {
      return call.Fail("Surface constructor failed to create surface");
    }
  } else if (call.Count() == 1 && call.args[0].isString()) {
    std::string fileName;
    if (!call.String(0, fileName)) return false;
    if (!IsValidPath(fileName)) {
      return call.FailF("Surface constructor failed - invalid filename: '%s'", fileName.c_str());
    }
    surface = call.run.images->LoadSurface(fileName);
    if (!surface) {
      return call.FailF("Surface constructor failed to load surface '%s'", fileName.c_str());
    }
  } else {
    return call.Fail("Surface constructor failed - unknown signature");
  }
  JSObject* object = CreateSurfaceObject(cx, std::move(surface));
  return object && call.ReturnObject(object);
}

bool SurfaceClone(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceClone");
  CSurface* surface = ThisSurface(call);
  if (!surface) return false;
  auto copy = std::make_unique<CSurface>();
  if (!copy->CopyFrom(*surface)) return call.Fail("surface.clone() failed");
  JSObject* object = CreateSurfaceObject(cx, std::move(copy));
  return object && call.ReturnObject(object);
}

// Writes "images/" + name relative to the current directory; a failed write is no error.
bool SurfaceSave(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceSave");
  CSurface* surface = ThisSurface(call);
  std::string fileName;
  if (!surface || !call.Require(1) || !call.String(0, fileName)) return false;
  if (!IsValidPath(fileName)) {
    return call.FailF("surface.save() failed: Invalid filename: '%s'", fileName.c_str());
  }
  return call.ReturnBool(surface->Save(("images/" + fileName).c_str()));
}

// ---- The method table ---------------------------------------------------------------------

const NativeSpec kSurfaceMethods[] = {
    Native("blitSurface", SurfaceBlitSurface, 3),
    Native("blitMaskSurface", SurfaceBlitMaskSurface, 4),
    Native("rotateBlitSurface", SurfaceRotateBlitSurface, 4),
    Native("rotateBlitMaskSurface", SurfaceRotateBlitMaskSurface, 5),
    Native("zoomBlitSurface", SurfaceZoomBlitSurface, 4),
    Native("zoomBlitMaskSurface", SurfaceZoomBlitMaskSurface, 5),
    Native("transformBlitSurface", SurfaceTransformBlitSurface, 9),
    Native("transformBlitMaskSurface", SurfaceTransformBlitMaskSurface, 10),
    Native("createImage", SurfaceCreateImage, 0),
    Native("grabSurface", SurfaceGrabSurface, 4),
    Native("grabImage", SurfaceGrabImage, 4),
    Native("colorAt", SurfaceColorAt, 2),
    Native("setAlpha", SurfaceSetAlpha, 1),
    Native("replaceColor", SurfaceReplaceColor, 2),
    Native("applyColorFX", SurfaceApplyColorFX, 5),
    Native("applyColorFX4", SurfaceApplyColorFX4, 8),
    Native("applyLookup", SurfaceApplyLookup, 8),
    Native("point", SurfacePoint, 3),
    Native("pointSeries", SurfacePointSeries, 2),
    Native("line", SurfaceLine, 5),
    Native("gradientLine", SurfaceGradientLine, 6),
    Native("lineSeries", SurfaceLineSeries, 2),
    Native("bezierCurve", SurfaceBezierCurve, 8),
    Native("outlinedRectangle", SurfaceOutlinedRectangle, 5),
    Native("filledRectangle", SurfaceFilledRectangle, 5),
    Native("gradientRectangle", SurfaceGradientRectangle, 8),
    Native("filledTriangle", SurfaceFilledTriangle, 7),
    Native("gradientTriangle", SurfaceGradientTriangle, 9),
    Native("polygon", SurfacePolygon, 2),
    Native("outlinedEllipse", SurfaceOutlinedEllipse, 5),
    Native("filledEllipse", SurfaceFilledEllipse, 5),
    Native("outlinedCircle", SurfaceOutlinedCircle, 4),
    Native("filledCircle", SurfaceFilledCircle, 4),
    Native("gradientCircle", SurfaceGradientCircle, 5),
    Native("rotate", SurfaceRotate, 2),
    Native("rescale", SurfaceRescale, 2),
    Native("flipHorizontally", SurfaceFlipHorizontally, 0),
    Native("flipVertically", SurfaceFlipVertically, 0),
    Native("clone", SurfaceClone, 0),
    // FIXME: text, zoomedText, textBox and window, once fonts and window styles exist.
    Native("save", SurfaceSave, 1),
};

}  // namespace

const JSClass kSurfaceClass = {"Surface", kWrappedClassFlags, &kWrappedClassOps<CSurface>};

// The natives are not on the binder yet; their objects share the function objects of the
// method table.
template <>
struct WrappedKind<CSurface> {
  static constexpr const char* kName = "Surface";
  static constexpr const JSClass& kClass = kSurfaceClass;
  static CSurface* Unwrap(JSContext*, const JS::Value& value) {
    return GetWrapped<CSurface>(value, &kSurfaceClass);
  }
};

CSurface* ThisSurface(NativeCall& call) { return call.This<CSurface>(&kSurfaceClass); }

bool IsSurfaceObject(const JS::Value& value) { return GetSurface(value) != nullptr; }

CSurface* ArgSurface(JSContext* cx, JS::HandleValue value) {
  CSurface* surface = GetSurface(value);
  if (!surface) ReportScriptError(cx, "Invalid surface object");
  return surface;
}

bool SurfaceArg(NativeCall& call, unsigned index, CSurface*& surface) {
  return call.Arg(index, "Surface",
                  [&](JS::HandleValue value) { surface = ArgSurface(call.cx, value); });
}

JSObject* CreateSurfaceObject(JSContext* cx, std::unique_ptr<CSurface> surface) {
  return CreateWrapped(cx, std::move(surface));
}

bool RegisterSurfaceClass(ScriptRegistry& registry) {
  return registry.WrappedClass<CSurface>(Native(nullptr, SurfaceConstructor, 1), kSurfaceMethods,
                                         kSurfaceProperties);
}
