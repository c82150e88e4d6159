// The Surface object: its kind, constructor, properties, clone, save and the method table.
#include "graphics/surface_script.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "graphics/graphics_registrations.h"
#include "graphics/image_services.h"
#include "graphics/primitives_script.h"
#include "graphics/surface_script_natives.h"
#include "script/binder.h"
#include "script/run_context.h"
#include "script/script_registry.h"

namespace {

// ---- Properties ---------------------------------------------------------------------------

template <int (CSurface::*read)() const>
int GetProperty(NativeCall&, const CSurface& surface) {
  // The accessor is a template argument, so each getter in the property table is a function of its
  // own and this one body serves width, height and blendMode.
  return (surface.*read)();
}

// Writing the width or height resizes; a negative value counts as 0, which changes nothing.
template <bool isWidth>
bool SetSize(NativeCall& call, CSurface& surface, int value) {
  value = std::max(0, value);
  // Only the written dimension changes; the other is read from the surface as it is now. Writing
  // 50 to the width of a 20 by 30 surface asks for 50 by 30.
  const int width = isWidth ? value : surface.GetWidth();
  const int height = isWidth ? surface.GetHeight() : value;
  if (surface.Resize(width, height)) return true;
  // The sizes reported are the ones asked for, after the clamp, not those the surface still has.
  return call.FailAllocationF("surface.%s failed\nSurface too large...\n'%d by %d'",
                              isWidth ? "width" : "height", width, height);
}

// The number goes to the surface as it is. Drawing through SurfaceTarget reads it back with
// GetBlendMode for each primitive, so a write takes effect from the next one.
bool SetBlendMode(NativeCall&, CSurface& surface, int mode) {
  surface.SetBlendMode(mode);
  return true;
}

// Each entry pairs a getter with a setter, which makes all three properties writable from script.
const PropertySpec kSurfaceProperties[] = {
    Property<GetProperty<&CSurface::GetWidth>, SetSize<true>>("width"),
    Property<GetProperty<&CSurface::GetHeight>, SetSize<false>>("height"),
    Property<GetProperty<&CSurface::GetBlendMode>, SetBlendMode>("blendMode"),
};

// ---- Constructor, clone and save ------------------------------------------------------

// new Surface(width, height, colour) or new Surface(filename).
bool SurfaceConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp);
  if (!call.Require(1)) return false;
  // Made before the signature is known, so that the filled form already has its memory gate when
  // CreateFilled asks for pixels. The file form replaces this object.
  std::unique_ptr<CSurface> surface = NewScriptSurface(cx);
  // Argument count and type choose the form before anything is converted. A colour object in third
  // place selects the size form, and arguments after it are ignored; the file form needs exactly
  // one string. So new Surface(4, 4) and new Surface("a.png", 1) both end at the unknown
  // signature.
  if (call.Count() >= 3 && IsColorObject(call.args[2])) {
    int width, height;
    RGBA color;
    if (!call.Int(0, width) || !call.Int(1, height) || !ColorArg(call, 2, color)) return false;
    // A size of 0 passes this test; -1 by 5 is refused here, before any pixels are asked for.
    if (width < 0 || height < 0) {
      return call.FailF(
          "Surface constructor failed\nSurfaces cannot have negative sizes...\n'%d by %d'", width,
          height);
    }
    if (!surface->CreateFilled(width, height, color)) {
      return call.FailAllocation("Surface constructor failed to create surface");
    }
  } else if (call.Count() == 1 && call.args[0].isString()) {
    std::string fileName;
    if (!call.String(0, fileName)) return false;
    // Checked first, so a name that IsValidPath refuses never reaches the image service.
    if (!IsValidPath(fileName)) {
      return call.FailF("Surface constructor failed - invalid filename: '%s'", fileName.c_str());
    }
    // The assignment releases the empty surface made above. The loaded one did not come from
    // NewScriptSurface here, which is why CreateSurfaceObject sets the gate itself.
    surface = call.run.images->LoadSurface(fileName);
    if (!surface) {
      return call.FailF("Surface constructor failed to load surface '%s'", fileName.c_str());
    }
  } else {
    return call.Fail("Surface constructor failed - unknown signature");
  }
  // Ownership moves into the call, so nothing is left to release here on failure; a null object
  // skips ReturnObject and fails the constructor.
  JSObject* object = CreateSurfaceObject(cx, std::move(surface));
  return object && call.ReturnObject(object);
}

// The copy has its gate before CopyFrom runs, so the duplicate pixels are asked of the run's limit
// like those of a new surface. If the copy fails, the unique_ptr releases it on return.
bool SurfaceClone(NativeCall& call, const CSurface& surface) {
  std::unique_ptr<CSurface> copy = NewScriptSurface(call.cx);
  if (!copy->CopyFrom(surface)) return call.FailAllocation("surface.clone() failed");
  JSObject* object = CreateSurfaceObject(call.cx, std::move(copy));
  return object && call.ReturnObject(object);
}

// Writes an image file of the game's images folder; a failed write is no error.
bool SurfaceSave(NativeCall& call, const CSurface& surface, const std::string& fileName) {
  // A bad name fails the call, whereas a failed write reaches the script as the return value
  // false.
  if (!IsValidPath(fileName)) {
    return call.FailF("surface.save() failed: Invalid filename: '%s'", fileName.c_str());
  }
  return call.ReturnBool(call.run.images->SaveSurface(surface, fileName));
}

// ---- The method table ---------------------------------------------------------------------

const NativeSpec kSurfaceMethods[] = {
    Method<SurfaceBlitSurface>("blitSurface"),
    Method<SurfaceBlitMaskSurface>("blitMaskSurface"),
    Method<SurfaceRotateBlitSurface>("rotateBlitSurface"),
    Method<SurfaceRotateBlitMaskSurface>("rotateBlitMaskSurface"),
    Method<SurfaceZoomBlitSurface>("zoomBlitSurface"),
    Method<SurfaceZoomBlitMaskSurface>("zoomBlitMaskSurface"),
    Method<SurfaceTransformBlitSurface>("transformBlitSurface"),
    Method<SurfaceTransformBlitMaskSurface>("transformBlitMaskSurface"),
    Method<SurfaceCreateImage>("createImage"),
    Method<SurfaceGrabSurface>("grabSurface"),
    Method<SurfaceGrabImage>("grabImage"),
    Method<SurfaceColorAt>("colorAt"),
    Method<SurfaceSetAlpha>("setAlpha"),
    Method<SurfaceReplaceColor>("replaceColor"),
    Method<SurfaceApplyColorFX>("applyColorFX"),
    Method<SurfaceApplyColorFX4>("applyColorFX4"),
    Method<SurfaceApplyLookup>("applyLookup"),
    SurfacePrimitive<PointPrimitive>("point"),
    SurfacePrimitive<PointSeriesPrimitive>("pointSeries"),
    SurfacePrimitive<LinePrimitive>("line"),
    SurfacePrimitive<GradientLinePrimitive>("gradientLine"),
    SurfacePrimitive<LineSeriesPrimitive>("lineSeries"),
    SurfacePrimitive<BezierCurvePrimitive>("bezierCurve"),
    SurfacePrimitive<OutlinedRectanglePrimitive>("outlinedRectangle"),
    SurfacePrimitive<FilledRectanglePrimitive>("filledRectangle"),
    SurfacePrimitive<GradientRectanglePrimitive>("gradientRectangle"),
    SurfacePrimitive<FilledTrianglePrimitive>("filledTriangle"),
    SurfacePrimitive<GradientTrianglePrimitive>("gradientTriangle"),
    SurfacePrimitive<PolygonPrimitive>("polygon"),
    SurfacePrimitive<OutlinedEllipsePrimitive>("outlinedEllipse"),
    SurfacePrimitive<FilledEllipsePrimitive>("filledEllipse"),
    SurfacePrimitive<OutlinedCirclePrimitive>("outlinedCircle"),
    SurfacePrimitive<FilledCirclePrimitive>("filledCircle"),
    SurfacePrimitive<GradientCirclePrimitive>("gradientCircle"),
    Method<SurfaceRotate>("rotate"),
    Method<SurfaceRescale>("rescale"),
    Method<SurfaceFlipHorizontally>("flipHorizontally"),
    Method<SurfaceFlipVertically>("flipVertically"),
    Method<SurfaceClone>("clone"),
    // FIXME: text, zoomedText, textBox and window, once fonts and window styles exist.
    Method<SurfaceSave>("save"),
};

}  // namespace

// Defined between the two unnamed namespaces because it belongs to a specialisation declared in
// the header. The value stays unnamed as the message does not mention it.
void WrappedKind<CSurface>::ReportInvalid(JSContext* cx, JS::HandleValue) {
  ReportScriptError(cx, "Invalid surface object");
}

namespace {

// Reserves only the growth: going from 400 held bytes to 1600 asks for 1200. The subtraction is
// unsigned, so wantedBytes must not be below heldBytes, or the difference wraps to a huge request.
bool AdmitRunMemory(void* cx, size_t heldBytes, size_t wantedBytes) {
  return ReserveNativeMemory(static_cast<JSContext*>(cx), wantedBytes - heldBytes);
}

// The callback is a plain function without state, so the context travels beside it as a void
// pointer. The gate does not own that context, which must still be alive whenever the surface asks
// for memory.
PixelMemoryGate RunMemoryGate(JSContext* cx) { return PixelMemoryGate{AdmitRunMemory, cx}; }

}  // namespace

std::unique_ptr<CSurface> NewScriptSurface(JSContext* cx) {
  auto surface = std::make_unique<CSurface>();
  surface->SetPixelMemoryGate(RunMemoryGate(cx));
  return surface;
}

// The surface must not be null, as it is used at once. Setting the gate here covers surfaces made
// elsewhere, such as loaded images; for one from NewScriptSurface of the same context it only
// repeats the same gate.
JSObject* CreateSurfaceObject(JSContext* cx, std::unique_ptr<CSurface> surface) {
  surface->SetPixelMemoryGate(RunMemoryGate(cx));
  return CreateWrapped(cx, std::move(surface));
}

// False when the registry gives no class. Both tables have static storage, so pointers to them
// stay valid after this call.
bool RegisterSurfaceClass(ScriptRegistry& registry) {
  return registry.WrappedClass<CSurface>(Native(nullptr, SurfaceConstructor, 1), kSurfaceMethods,
                                         kSurfaceProperties) != nullptr;
}
