// The Screen object: its size, the run's frame clock behind frameRate and flip, the clipping
// rectangle, and the function table.
#include "graphics/frame_clock.h"
#include "graphics/frame_presenter.h"
#include "graphics/graphics_registrations.h"
#include "graphics/primitives_script.h"
#include "graphics/screen_script.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "script/binder.h"
#include "script/run_context.h"
#include "script/script_registry.h"

namespace {

// ---- width, height, frameRate -------------------------------------------------------------

template <int (*read)()>
int GetScreenSize(NativeCall&) {
  return read();
}

// An assigned value that is not looked at.
struct Unread {};

}  // namespace

template <>
struct ArgTraits<Unread> {
  static Unread From(JSContext*, JS::HandleValue) { return Unread{}; }
};

namespace {

// The size follows the video mode; assignments are ignored, whatever they assign.
bool IgnoreAssignment(NativeCall&, Unread) { return true; }

int GetFrameRate(NativeCall& call) { return call.run.frameClock->GetRate(); }

// Writing starts the frame clock afresh; a rate below 1 removes the limit.
bool SetFrameRate(NativeCall& call, int rate) {
  call.run.frameClock->SetRate(rate);
  return true;
}

const PropertySpec kScreenProperties[] = {
    Property<GetScreenSize<GetScreenWidth>, IgnoreAssignment>("width"),
    Property<GetScreenSize<GetScreenHeight>, IgnoreAssignment>("height"),
    Property<GetFrameRate, SetFrameRate>("frameRate"),
};

// ---- clipRect -----------------------------------------------------------------------------

enum ClipField { kClipX, kClipY, kClipWidth, kClipHeight };

struct ClipRectangle {
  int fields[4] = {0, 0, 0, 0};
};

ClipRectangle ReadClipRectangle() {
  ClipRectangle clip;
  Video().GetClippingRectangle(&clip.fields[kClipX], &clip.fields[kClipY], &clip.fields[kClipWidth],
                               &clip.fields[kClipHeight]);
  return clip;
}

template <ClipField field>
int GetClipField(NativeCall&) {
  return ReadClipRectangle().fields[field];
}

// Replaces one field of the driver's rectangle and sets all four again.
template <ClipField field>
bool SetClipField(NativeCall&, int value) {
  ClipRectangle clip = ReadClipRectangle();
  clip.fields[field] = value;
  Video().SetClippingRectangle(clip.fields[kClipX], clip.fields[kClipY], clip.fields[kClipWidth],
                               clip.fields[kClipHeight]);
  return true;
}

const PropertySpec kClipRectProperties[] = {
    Property<GetClipField<kClipX>, SetClipField<kClipX>>("x"),
    Property<GetClipField<kClipY>, SetClipField<kClipY>>("y"),
    Property<GetClipField<kClipWidth>, SetClipField<kClipWidth>>("width"),
    Property<GetClipField<kClipHeight>, SetClipField<kClipHeight>>("height"),
};

// ---- flip ---------------------------------------------------------------------------------

// Shows the back buffer and starts the next frame on opaque black.
void PresentAndClear() {
  PresentFrame();
  Video().DrawRectangle(0, 0, GetScreenWidth(), GetScreenHeight(), MakeRGBA(0, 0, 0, 255));
}

// Ends the frame on the run's frame clock: presented unless it is skipped, then waiting for
// the next frame's time when it came early.
bool ScreenFlip(NativeCall& call) {
  call.run.frameClock->EndFrame(PresentAndClear);
  return call.Done();
}

// ---- The function table -------------------------------------------------------------------

// Every drawing function does nothing and succeeds while the frame clock skips a frame.
// FIXME: text, zoomedText, textBox and window, once fonts and window styles exist.
const NativeSpec kScreenFunctions[] = {
    Function<ScreenFlip>("flip"),
    ScreenDrawing<ScreenBlit>("blit"),
    ScreenDrawing<ScreenRotateBlit>("rotateBlit"),
    ScreenDrawing<ScreenZoomBlit>("zoomBlit"),
    ScreenDrawing<ScreenTransformBlit>("transformBlit"),
    Function<ScreenGrabSurface>("grabSurface"),
    Function<ScreenGrabImage>("grabImage"),
    ScreenPrimitive<PointPrimitive>("point"),
    ScreenPrimitive<PointSeriesPrimitive>("pointSeries"),
    ScreenPrimitive<LinePrimitive>("line"),
    ScreenPrimitive<GradientLinePrimitive>("gradientLine"),
    ScreenPrimitive<LineSeriesPrimitive>("lineSeries"),
    ScreenPrimitive<BezierCurvePrimitive>("bezierCurve"),
    ScreenPrimitive<FilledTrianglePrimitive>("filledTriangle"),
    ScreenPrimitive<GradientTrianglePrimitive>("gradientTriangle"),
    ScreenPrimitive<PolygonPrimitive>("polygon"),
    ScreenPrimitive<OutlinedRectanglePrimitive>("outlinedRectangle"),
    ScreenPrimitive<FilledRectanglePrimitive>("filledRectangle"),
    ScreenPrimitive<GradientRectanglePrimitive>("gradientRectangle"),
    ScreenPrimitive<OutlinedEllipsePrimitive>("outlinedEllipse"),
    ScreenPrimitive<FilledEllipsePrimitive>("filledEllipse"),
    ScreenPrimitive<OutlinedCirclePrimitive>("outlinedCircle"),
    ScreenPrimitive<FilledCirclePrimitive>("filledCircle"),
    ScreenPrimitive<GradientCirclePrimitive>("gradientCircle"),
};

}  // namespace

bool RegisterScreenObject(ScriptRegistry& registry) {
  JS::RootedObject screen(registry.cx,
                          registry.StaticObject("Screen", kScreenFunctions, kScreenProperties));
  return screen && registry.StaticObject(screen, "clipRect", "ScreenClipRect", {},
                                         kClipRectProperties) != nullptr;
}
