// The Screen object: its size, the run's frame clock behind frameRate and flip, the clipping
// rectangle, and the function table.
#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "graphics/frame_clock.h"
#include "graphics/frame_presenter.h"
#include "graphics/graphics_registrations.h"
#include "graphics/screen_script.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/run_context.h"

namespace {

FrameClock& RunFrameClock(JSContext* cx) { return *GetRunContext(cx).frameClock; }

// ---- width, height, frameRate -------------------------------------------------------------

template <int (*read)()>
bool GetScreenSize(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(read());
  return true;
}

// The size follows the video mode; assignments are ignored.
bool IgnoreAssignment(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

bool GetFrameRate(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(RunFrameClock(cx).GetRate());
  return true;
}

// Writing starts the frame clock afresh; a rate below 1 removes the limit.
bool SetFrameRate(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  const int rate = ArgInt(cx, args.get(0));
  if (IsStopRequested(cx)) return false;
  RunFrameClock(cx).SetRate(rate);
  return true;
}

constexpr unsigned kPropertyAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
const JSPropertySpec kScreenProperties[] = {
    JS_PSGS("width", GetScreenSize<GetScreenWidth>, IgnoreAssignment, kPropertyAttributes),
    JS_PSGS("height", GetScreenSize<GetScreenHeight>, IgnoreAssignment, kPropertyAttributes),
    JS_PSGS("frameRate", GetFrameRate, SetFrameRate, kPropertyAttributes),
    JS_PS_END,
};

// ---- clipRect -----------------------------------------------------------------------------

enum ClipField { kClipX, kClipY, kClipWidth, kClipHeight };

struct ClipRectangle {
  int fields[4] = {0, 0, 0, 0};
};

ClipRectangle ReadClipRectangle() {
  ClipRectangle clip;
  Video().GetClippingRectangle(&clip.fields[kClipX], &clip.fields[kClipY],
                               &clip.fields[kClipWidth], &clip.fields[kClipHeight]);
  return clip;
}

template <ClipField field>
bool GetClipField(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(ReadClipRectangle().fields[field]);
  return true;
}

// Replaces one field of the driver's rectangle and sets all four again.
template <ClipField field>
bool SetClipField(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  const int value = ArgInt(cx, args.get(0));
  if (IsStopRequested(cx)) return false;
  ClipRectangle clip = ReadClipRectangle();
  clip.fields[field] = value;
  Video().SetClippingRectangle(clip.fields[kClipX], clip.fields[kClipY],
                               clip.fields[kClipWidth], clip.fields[kClipHeight]);
  return true;
}

const JSPropertySpec kClipRectProperties[] = {
    JS_PSGS("x", GetClipField<kClipX>, SetClipField<kClipX>, kPropertyAttributes),
    JS_PSGS("y", GetClipField<kClipY>, SetClipField<kClipY>, kPropertyAttributes),
    JS_PSGS("width", GetClipField<kClipWidth>, SetClipField<kClipWidth>, kPropertyAttributes),
    JS_PSGS("height", GetClipField<kClipHeight>, SetClipField<kClipHeight>,
            kPropertyAttributes),
    JS_PS_END,
};

// ---- flip ---------------------------------------------------------------------------------

// Shows the back buffer and starts the next frame on opaque black.
void PresentAndClear() {
  PresentFrame();
  Video().DrawRectangle(0, 0, GetScreenWidth(), GetScreenHeight(), MakeRGBA(0, 0, 0, 255));
}

// Ends the frame on the run's frame clock: presented unless it is skipped, then waiting for
// the next frame's time when it came early.
bool ScreenFlip(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsScreenFlip");
  call.run.frameClock->EndFrame(PresentAndClear);
  return call.Done();
}

// ---- The function table -------------------------------------------------------------------

// FIXME: text, zoomedText, textBox and window, once fonts and window styles exist.
const JSFunctionSpec kScreenFunctions[] = {
    JS_FN("flip", ScreenFlip, 0, 0),
    JS_FN("blit", ScreenBlit, 3, 0),
    JS_FN("rotateBlit", ScreenRotateBlit, 4, 0),
    JS_FN("zoomBlit", ScreenZoomBlit, 4, 0),
    JS_FN("transformBlit", ScreenTransformBlit, 9, 0),
    JS_FN("grabSurface", ScreenGrabSurface, 4, 0),
    JS_FN("grabImage", ScreenGrabImage, 4, 0),
    JS_FN("point", ScreenPoint, 3, 0),
    JS_FN("pointSeries", ScreenPointSeries, 2, 0),
    JS_FN("line", ScreenLine, 5, 0),
    JS_FN("gradientLine", ScreenGradientLine, 6, 0),
    JS_FN("lineSeries", ScreenLineSeries, 2, 0),
    JS_FN("bezierCurve", ScreenBezierCurve, 8, 0),
    JS_FN("filledTriangle", ScreenFilledTriangle, 7, 0),
    JS_FN("gradientTriangle", ScreenGradientTriangle, 9, 0),
    JS_FN("polygon", ScreenPolygon, 2, 0),
    JS_FN("outlinedRectangle", ScreenOutlinedRectangle, 5, 0),
    JS_FN("filledRectangle", ScreenFilledRectangle, 5, 0),
    JS_FN("gradientRectangle", ScreenGradientRectangle, 8, 0),
    JS_FN("outlinedEllipse", ScreenOutlinedEllipse, 5, 0),
    JS_FN("filledEllipse", ScreenFilledEllipse, 5, 0),
    JS_FN("outlinedCircle", ScreenOutlinedCircle, 4, 0),
    JS_FN("filledCircle", ScreenFilledCircle, 4, 0),
    JS_FN("gradientCircle", ScreenGradientCircle, 5, 0),
    JS_FS_END,
};

}  // namespace

bool RegisterScreenObject(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  JS::RootedObject screen(
      cx, DefineStaticObject(cx, global, "Screen", kScreenFunctions, kScreenProperties));
  return screen && DefineStaticObject(cx, screen, "clipRect", nullptr, kClipRectProperties);
}
