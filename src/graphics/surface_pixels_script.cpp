// Surface methods that read or change pixels: images and grabs, colorAt, setAlpha,
// replaceColor, the colour matrices and the channel lookup.
#include <algorithm>
#include <memory>
#include <utility>

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include "graphics/image_script.h"
#include "graphics/surface_script_natives.h"
#include "graphics/video.h"

namespace {

// A driver image of `surface`'s pixels, or null.
VideoImage CreateVideoImage(const CSurface& surface) {
  // CreateImage is a function pointer that a driver may leave null. That case and a driver that
  // fails to make the image both give null, so callers need a single test.
  const VideoDriver& video = Video();
  return video.CreateImage
             ? video.CreateImage(surface.GetWidth(), surface.GetHeight(), surface.GetPixels())
             : nullptr;
}

bool ReturnImageOf(NativeCall& call, const CSurface& surface, const char* failure) {
  VideoImage image = CreateVideoImage(surface);
  // `failure` is the whole message, since createImage and grabImage share this function and each
  // names itself.
  if (!image) return call.Fail(failure);
  JSObject* object = CreateImageObject(call.cx, image, true);
  // A null object ends the call with false, without a second message.
  return object && call.ReturnObject(object);
}

// grabSurface and grabImage: the area (x, y, w, h) of `surface`, which must lie inside it.
bool GrabArea(NativeCall& call, const char* method, const CSurface& surface, int x, int y, int w,
              int h, CSurface& area) {
  // x equal to the width and y equal to the height are let through, because an empty area may
  // start on the edge; any larger w or h is caught by the next test.
  if (x < 0 || y < 0 || x > surface.GetWidth() || y > surface.GetHeight()) {
    return call.FailF("surface.%s(%d, %d, %d, %d) failed\nInvalid x, y...", method, x, y, w, h);
  }
  // The sums are made in long long: x = 1 with w = 2147483647 would overflow an int and could pass
  // as a small number.
  if (w < 0 || h < 0 || (long long)x + w > surface.GetWidth() ||
      (long long)y + h > surface.GetHeight()) {
    return call.FailF("surface.%s(%d, %d, %d, %d) failed\nInvalid w, h...\n", method, x, y, w, h);
  }
  // The tests above match those in Grab, so a false here can only mean that the memory was refused
  // or not to be had.
  if (!surface.Grab(x, y, w, h, area)) return call.FailAllocationF("surface.%s() failed", method);
  return true;
}

}  // namespace

// Entries past the end of the array, and elements that are no integers, stay the identity.
bool ArgTraits<LookupTable>::Take(NativeCall& call, unsigned, Holder& held) {
  JSContext* cx = call.cx;
  JS::HandleObject array = held.array.object;
  uint32_t length = 0;
  if (!JS::GetArrayLength(cx, array, &length)) return false;
  // Rooted because reading an element can run script and so the garbage collector, which may move
  // or free what the value refers to.
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < 256; ++i) {
    // The identity is written before anything can skip the entry, so a finished table has all 256
    // values. The array [255, 254] changes entries 0 and 1 and leaves 2 to 255 mapping to
    // themselves.
    held.table.entries[i] = uint8_t(i);
    if (i >= length) continue;
    if (!JS_GetElement(cx, array, i, &element)) return false;
    // The integer test comes first because toNumber() requires a number. Values are cut to their
    // low 8 bits and not clamped: 256 becomes 0 and -1 becomes 255.
    if (IsIntegerValue(element)) held.table.entries[i] = uint8_t(JS::ToInt32(element.toNumber()));
  }
  return true;
}

bool SurfaceCreateImage(NativeCall& call, const CSurface& surface) {
  return ReturnImageOf(call, surface, "surface.createImage() failed");
}

bool SurfaceGrabSurface(NativeCall& call, const CSurface& surface, int x, int y, int w, int h) {
  // Made before the grab because Grab asks the gate of the surface that receives the pixels. On
  // failure the unique_ptr frees it.
  std::unique_ptr<CSurface> area = NewScriptSurface(call.cx);
  if (!GrabArea(call, "grabSurface", surface, x, y, w, h, *area)) return false;
  JSObject* object = CreateSurfaceObject(call.cx, std::move(area));
  return object && call.ReturnObject(object);
}

bool SurfaceGrabImage(NativeCall& call, const CSurface& surface, int x, int y, int w, int h) {
  // A plain surface has no gate set, so this short-lived copy is bound only by the largest allowed
  // size and the memory at hand. It lasts until the driver image has been made.
  CSurface area;
  return GrabArea(call, "grabImage", surface, x, y, w, h, area) &&
         ReturnImageOf(call, area, "surface.grabImage() failed");
}

bool SurfaceColorAt(NativeCall& call, const CSurface& surface, int x, int y) {
  // GetPixel indexes the array without a check, so this test has to come first.
  if (!surface.Contains(x, y)) {
    return call.FailF("Invalid coordinates in surface.colorAt() call\n x: %d y: %d w: %d h: %d", x,
                      y, surface.GetWidth(), surface.GetHeight());
  }
  JSObject* color = CreateColorObject(call.cx, surface.GetPixel(x, y));
  return color && call.ReturnObject(color);
}

bool SurfaceSetAlpha(NativeCall& call, CSurface& surface, int alpha) {
  surface.SetAlpha(alpha);
  return call.Done();
}

bool SurfaceReplaceColor(NativeCall& call, CSurface& surface, RGBA oldColor, RGBA newColor) {
  surface.ReplaceColor(oldColor, newColor);
  return call.Done();
}

bool SurfaceApplyColorFX(NativeCall& call, CSurface& surface, int x, int y, int w, int h,
                         const ColorMatrix& matrix) {
  // No range errors here: the surface clips the rectangle, so one that lies partly or wholly
  // outside is accepted, unlike in applyLookup.
  surface.ApplyColorMatrix(x, y, w, h, matrix);
  return call.Done();
}

bool SurfaceApplyColorFX4(NativeCall& call, CSurface& surface, int x, int y, int w, int h,
                          const ColorMatrix& topLeft, const ColorMatrix& topRight,
                          const ColorMatrix& bottomLeft, const ColorMatrix& bottomRight) {
  // Clipping does not shift the blend of the four matrices, which is spread over the full
  // rectangle as given.
  surface.ApplyColorMatrix4(x, y, w, h, topLeft, topRight, bottomLeft, bottomRight);
  return call.Done();
}

// The rectangle must start inside the surface and end within it; a negative size changes
// nothing.
bool SurfaceApplyLookup(NativeCall& call, CSurface& surface, int x, int y, int w, int h,
                        const LookupTable& red, const LookupTable& green, const LookupTable& blue,
                        const LookupTable& alpha) {
  if (x < 0) return call.FailF("surface.applyLookup() failed: Invalid x: %d", x);
  if (y < 0) return call.FailF("surface.applyLookup() failed: Invalid y: %d", y);
  // With x = 10 and w = -5 the sum is 5, so a negative width passes; ApplyLookup then clips it to
  // an empty area and returns.
  if ((long long)x + w > surface.GetWidth()) {
    return call.FailF("surface.applyLookup() failed: Invalid width: %d", w);
  }
  if ((long long)y + h > surface.GetHeight()) {
    return call.FailF("surface.applyLookup() failed: Invalid height: %d", h);
  }
  // The four tables are gathered into one struct so that ApplyLookup can map all channels of a
  // pixel in a single pass.
  CSurface::LookupTables tables;
  std::copy_n(red.entries, 256, tables.red);
  std::copy_n(green.entries, 256, tables.green);
  std::copy_n(blue.entries, 256, tables.blue);
  std::copy_n(alpha.entries, 256, tables.alpha);
  surface.ApplyLookup(x, y, w, h, tables);
  return call.Done();
}
