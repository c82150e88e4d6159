// Surface methods that read or change pixels: images and grabs, colorAt, setAlpha,
// replaceColor, the colour matrices and the channel lookup.
#include <memory>
#include <utility>

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include "graphics/color_matrix_script.h"
#include "graphics/color_script.h"
#include "graphics/image_script.h"
#include "graphics/surface.h"
#include "graphics/surface_script.h"
#include "graphics/surface_script_natives.h"
#include "graphics/video.h"
#include "script/binding.h"

namespace {

// A driver image of `surface`'s pixels, or null.
VideoImage CreateVideoImage(const CSurface& surface) {
  const VideoDriver& video = Video();
  return video.CreateImage
             ? video.CreateImage(surface.GetWidth(), surface.GetHeight(), surface.GetPixels())
             : nullptr;
}

// grabSurface and grabImage: the area (x, y, w, h) of `surface`, which must lie inside it.
bool GrabArea(NativeCall& call, const char* method, CSurface& area) {
  const CSurface* surface = ThisSurface(call);
  int x, y, w, h;
  if (!surface || !call.Require(4) || !call.Int(0, x) || !call.Int(1, y) || !call.Int(2, w) ||
      !call.Int(3, h)) {
    return false;
  }
  if (x < 0 || y < 0 || x > surface->GetWidth() || y > surface->GetHeight()) {
    return call.FailF("surface.%s(%d, %d, %d, %d) failed\nInvalid x, y...", method, x, y, w, h);
  }
  if (w < 0 || h < 0 || (long long)x + w > surface->GetWidth() ||
      (long long)y + h > surface->GetHeight()) {
    return call.FailF("surface.%s(%d, %d, %d, %d) failed\nInvalid w, h...\n", method, x, y, w, h);
  }
  if (!surface->Grab(x, y, w, h, area)) return call.FailF("surface.%s() failed", method);
  return true;
}

// Entry i of a lookup table: element i of `array` when it is an integer (its low 8 bits),
// else i.
bool ReadLookupEntry(JSContext* cx, JS::HandleObject array, uint32_t i, uint8_t& entry) {
  JS::RootedValue element(cx);
  if (!JS_GetElement(cx, array, i, &element)) return false;
  entry = IsIntegerValue(element) ? uint8_t(JS::ToInt32(element.toNumber())) : uint8_t(i);
  return true;
}

// The 256 entries of a lookup table; entries past the end of `array` stay the identity.
bool ReadLookupTable(JSContext* cx, JS::HandleObject array, uint8_t table[256]) {
  uint32_t length = 0;
  if (!JS::GetArrayLength(cx, array, &length)) return false;
  for (uint32_t i = 0; i < 256; ++i) {
    table[i] = uint8_t(i);
    if (i < length && !ReadLookupEntry(cx, array, i, table[i])) return false;
  }
  return true;
}

}  // namespace

bool SurfaceCreateImage(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceCreateImage");
  const CSurface* surface = ThisSurface(call);
  if (!surface) return false;
  VideoImage image = CreateVideoImage(*surface);
  if (!image) return call.Fail("surface.createImage() failed");
  JSObject* object = CreateImageObject(cx, image, true);
  return object && call.ReturnObject(object);
}

bool SurfaceGrabSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceGrabSurface");
  auto area = std::make_unique<CSurface>();
  if (!GrabArea(call, "grabSurface", *area)) return false;
  JSObject* object = CreateSurfaceObject(cx, std::move(area));
  return object && call.ReturnObject(object);
}

bool SurfaceGrabImage(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceGrabImage");
  CSurface area;
  if (!GrabArea(call, "grabImage", area)) return false;
  VideoImage image = CreateVideoImage(area);
  if (!image) return call.Fail("surface.grabImage() failed");
  JSObject* object = CreateImageObject(cx, image, true);
  return object && call.ReturnObject(object);
}

bool SurfaceColorAt(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceColorAt");
  const CSurface* surface = ThisSurface(call);
  int x, y;
  if (!surface || !call.Require(2) || !call.Int(0, x) || !call.Int(1, y)) return false;
  if (!surface->Contains(x, y)) {
    return call.FailF("Invalid coordinates in surface.colorAt() call\n x: %d y: %d w: %d h: %d", x,
                      y, surface->GetWidth(), surface->GetHeight());
  }
  JSObject* color = CreateColorObject(cx, surface->GetPixel(x, y));
  return color && call.ReturnObject(color);
}

bool SurfaceSetAlpha(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceSetAlpha");
  CSurface* surface = ThisSurface(call);
  int alpha;
  if (!surface || !call.Require(1) || !call.Int(0, alpha)) return false;
  surface->SetAlpha(alpha);
  return call.Done();
}

bool SurfaceReplaceColor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceReplaceColor");
  CSurface* surface = ThisSurface(call);
  RGBA oldColor, newColor;
  if (!surface || !call.Require(2) || !ColorArg(call, 0, oldColor) ||
      !ColorArg(call, 1, newColor)) {
    return false;
  }
  surface->ReplaceColor(oldColor, newColor);
  return call.Done();
}

bool SurfaceApplyColorFX(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceApplyColorFX");
  CSurface* surface = ThisSurface(call);
  int x, y, w, h;
  ColorMatrix matrix;
  if (!surface || !call.Require(5) || !call.Int(0, x) || !call.Int(1, y) || !call.Int(2, w) ||
      !call.Int(3, h) || !ColorMatrixArg(call, 4, matrix)) {
    return false;
  }
  surface->ApplyColorMatrix(x, y, w, h, matrix);
  return call.Done();
}

bool SurfaceApplyColorFX4(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceApplyColorFX4");
  CSurface* surface = ThisSurface(call);
  int x, y, w, h;
  ColorMatrix topLeft, topRight, bottomLeft, bottomRight;
  if (!surface || !call.Require(8) || !call.Int(0, x) || !call.Int(1, y) || !call.Int(2, w) ||
      !call.Int(3, h) || !ColorMatrixArg(call, 4, topLeft) || !ColorMatrixArg(call, 5, topRight) ||
      !ColorMatrixArg(call, 6, bottomLeft) || !ColorMatrixArg(call, 7, bottomRight)) {
    return false;
  }
  surface->ApplyColorMatrix4(x, y, w, h, topLeft, topRight, bottomLeft, bottomRight);
  return call.Done();
}

// applyLookup(x, y, w, h, red, green, blue, alpha): the rectangle must start inside the
// surface and end within it; a negative size changes nothing.
bool SurfaceApplyLookup(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceApplyLookup");
  CSurface* surface = ThisSurface(call);
  int x, y, w, h;
  JS::RootedObject red(cx), green(cx), blue(cx), alpha(cx);
  if (!surface || !call.Require(8) || !call.Int(0, x) || !call.Int(1, y) || !call.Int(2, w) ||
      !call.Int(3, h) || !call.Array(4, &red) || !call.Array(5, &green) || !call.Array(6, &blue) ||
      !call.Array(7, &alpha)) {
    return false;
  }
  if (x < 0) return call.FailF("surface.applyLookup() failed: Invalid x: %d", x);
  if (y < 0) return call.FailF("surface.applyLookup() failed: Invalid y: %d", y);
  if ((long long)x + w > surface->GetWidth()) {
    return call.FailF("surface.applyLookup() failed: Invalid width: %d", w);
  }
  if ((long long)y + h > surface->GetHeight()) {
    return call.FailF("surface.applyLookup() failed: Invalid height: %d", h);
  }
  CSurface::LookupTables tables;
  if (!ReadLookupTable(cx, red, tables.red) || !ReadLookupTable(cx, green, tables.green) ||
      !ReadLookupTable(cx, blue, tables.blue) || !ReadLookupTable(cx, alpha, tables.alpha)) {
    return false;
  }
  surface->ApplyLookup(x, y, w, h, tables);
  return call.Done();
}
