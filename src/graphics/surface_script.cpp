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
const JSPropertySpec kSurfaceProperties[] = {
    JS_PSGS("width", GetProperty<&CSurface::GetWidth>, SetSize<true>, kPropertyAttributes),
    JS_PSGS("height", GetProperty<&CSurface::GetHeight>, SetSize<false>, kPropertyAttributes),
    JS_PSGS("blendMode", GetProperty<&CSurface::GetBlendMode>, SetBlendMode, kPropertyAttributes),
    JS_PS_END,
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

const JSFunctionSpec kSurfaceMethods[] = {
    JS_FN("blitSurface", SurfaceBlitSurface, 3, 0),
    JS_FN("blitMaskSurface", SurfaceBlitMaskSurface, 4, 0),
    JS_FN("rotateBlitSurface", SurfaceRotateBlitSurface, 4, 0),
    JS_FN("rotateBlitMaskSurface", SurfaceRotateBlitMaskSurface, 5, 0),
    JS_FN("zoomBlitSurface", SurfaceZoomBlitSurface, 4, 0),
    JS_FN("zoomBlitMaskSurface", SurfaceZoomBlitMaskSurface, 5, 0),
    JS_FN("transformBlitSurface", SurfaceTransformBlitSurface, 9, 0),
    JS_FN("transformBlitMaskSurface", SurfaceTransformBlitMaskSurface, 10, 0),
    JS_FN("createImage", SurfaceCreateImage, 0, 0),
    JS_FN("grabSurface", SurfaceGrabSurface, 4, 0),
    JS_FN("grabImage", SurfaceGrabImage, 4, 0),
    JS_FN("colorAt", SurfaceColorAt, 2, 0),
    JS_FN("setAlpha", SurfaceSetAlpha, 1, 0),
    JS_FN("replaceColor", SurfaceReplaceColor, 2, 0),
    JS_FN("applyColorFX", SurfaceApplyColorFX, 5, 0),
    JS_FN("applyColorFX4", SurfaceApplyColorFX4, 8, 0),
    JS_FN("applyLookup", SurfaceApplyLookup, 8, 0),
    JS_FN("point", SurfacePoint, 3, 0),
    JS_FN("pointSeries", SurfacePointSeries, 2, 0),
    JS_FN("line", SurfaceLine, 5, 0),
    JS_FN("gradientLine", SurfaceGradientLine, 6, 0),
    JS_FN("lineSeries", SurfaceLineSeries, 2, 0),
    JS_FN("bezierCurve", SurfaceBezierCurve, 8, 0),
    JS_FN("outlinedRectangle", SurfaceOutlinedRectangle, 5, 0),
    JS_FN("filledRectangle", SurfaceFilledRectangle, 5, 0),
    JS_FN("gradientRectangle", SurfaceGradientRectangle, 8, 0),
    JS_FN("filledTriangle", SurfaceFilledTriangle, 7, 0),
    JS_FN("gradientTriangle", SurfaceGradientTriangle, 9, 0),
    JS_FN("polygon", SurfacePolygon, 2, 0),
    JS_FN("outlinedEllipse", SurfaceOutlinedEllipse, 5, 0),
    JS_FN("filledEllipse", SurfaceFilledEllipse, 5, 0),
    JS_FN("outlinedCircle", SurfaceOutlinedCircle, 4, 0),
    JS_FN("filledCircle", SurfaceFilledCircle, 4, 0),
    JS_FN("gradientCircle", SurfaceGradientCircle, 5, 0),
    JS_FN("rotate", SurfaceRotate, 2, 0),
    JS_FN("rescale", SurfaceRescale, 2, 0),
    JS_FN("flipHorizontally", SurfaceFlipHorizontally, 0, 0),
    JS_FN("flipVertically", SurfaceFlipVertically, 0, 0),
    JS_FN("clone", SurfaceClone, 0, 0),
    // FIXME: text, zoomedText, textBox and window, once fonts and window styles exist.
    JS_FN("save", SurfaceSave, 1, 0),
    JS_FS_END,
};

}  // namespace

const JSClass kSurfaceClass = {"Surface", kWrappedClassFlags, &kWrappedClassOps<CSurface>};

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
  JS::RootedObject object(cx,
                          CreateWrapped(cx, &kSurfaceClass, kSurfaceMethods, std::move(surface)));
  if (!object || !JS_DefineProperties(cx, object, kSurfaceProperties)) return nullptr;
  return object;
}

bool RegisterSurfaceClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_InitClass(cx, global, nullptr, &kSurfaceClass, SurfaceConstructor, 1, nullptr, nullptr,
                      nullptr, nullptr) != nullptr;
}
