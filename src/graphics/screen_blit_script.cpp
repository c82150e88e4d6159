// Screen functions that put images and surfaces on the screen, and the grabs that read it
// back.
#include <memory>
#include <utility>

#include "graphics/frame_clock.h"
#include "graphics/image_script.h"
#include "graphics/primitive_args.h"
#include "graphics/screen_script.h"
#include "graphics/surface.h"
#include "graphics/surface_script.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "script/binding.h"
#include "script/run_context.h"

namespace {

// What a blit draws: a driver image or the pixels of a surface.
struct BlitSource {
  VideoImage image = nullptr;
  CSurface* surface = nullptr;

  int Width() const { return image ? Video().GetImageWidth(image) : surface->GetWidth(); }
  int Height() const { return image ? Video().GetImageHeight(image) : surface->GetHeight(); }
};

// Where a blit puts its source: a rectangle with its top-left corner at (x[0], y[0]), or the
// quadrilateral of four corners (top-left, top-right, bottom-right, bottom-left).
struct BlitPlacement {
  bool rectangle = false;
  int x[4] = {0, 0, 0, 0};
  int y[4] = {0, 0, 0, 0};
};

// One blit function: its arguments after the source (the blend mode follows them) and the
// message for a source that is neither an Image nor a Surface.
struct BlitKind {
  unsigned argumentCount;
  const char* invalidSource;
  bool (*read)(NativeCall& call, const BlitSource& source, BlitPlacement& placement);
};

bool ReadSource(NativeCall& call, const BlitKind& kind, BlitSource& source) {
  const JS::Value& value = call.args[0];
  source.image = GetImageOf(value);
  if (!source.image && IsSurfaceObject(value)) source.surface = ArgSurface(call.cx, call.args[0]);
  return source.image || source.surface || call.Fail(kind.invalidSource);
}

bool ReadPosition(NativeCall& call, BlitPlacement& placement) {
  return call.Int(1, placement.x[0]) && call.Int(2, placement.y[0]);
}

bool ReadPlainPlacement(NativeCall& call, const BlitSource&, BlitPlacement& placement) {
  placement.rectangle = true;
  return ReadPosition(call, placement);
}

bool ReadRotatedPlacement(NativeCall& call, const BlitSource& source, BlitPlacement& placement) {
  double angle;
  if (!ReadPosition(call, placement) || !call.Double(3, angle)) return false;
  RotateBlitCorners(placement.x[0], placement.y[0], source.Width(), source.Height(), angle,
                    placement.x, placement.y);
  return true;
}

bool ReadZoomedPlacement(NativeCall& call, const BlitSource& source, BlitPlacement& placement) {
  double factor;
  if (!ReadPosition(call, placement) || !call.Double(3, factor)) return false;
  ZoomBlitCorners(placement.x[0], placement.y[0], source.Width(), source.Height(), factor,
                  placement.x, placement.y);
  return true;
}

bool ReadTransformedPlacement(NativeCall& call, const BlitSource&, BlitPlacement& placement) {
  return ReadBlitCorners(call, 1, placement.x, placement.y);
}

constexpr BlitKind kPlainBlit{3, "Screen.blit() failed: invalid object", ReadPlainPlacement};
constexpr BlitKind kRotatedBlit{4, "Screen.rotateBlit() failed: invalid object",
                                ReadRotatedPlacement};
constexpr BlitKind kZoomedBlit{4, "Screen.zoomBlit() failed: invalid object",
                               ReadZoomedPlacement};
constexpr BlitKind kTransformedBlit{9, "Screen.transformBlit() failed: invalid object",
                                    ReadTransformedPlacement};

void Draw(const BlitSource& source, BlitPlacement& placement, int blendMode) {
  const VideoDriver& video = Video();
  if (source.image && placement.rectangle) {
    video.BlitImage(source.image, placement.x[0], placement.y[0], blendMode);
  } else if (source.image) {
    video.TransformBlitImage(source.image, placement.x, placement.y, blendMode);
  } else if (placement.rectangle) {
    video.DirectBlit(placement.x[0], placement.y[0], source.surface->GetWidth(),
                     source.surface->GetHeight(), source.surface->GetPixels(), blendMode);
  } else {
    video.DirectTransformBlit(placement.x, placement.y, source.surface->GetWidth(),
                              source.surface->GetHeight(), source.surface->GetPixels(),
                              blendMode);
  }
}

bool RunBlit(NativeCall& call, const BlitKind& kind) {
  if (!call.Require(kind.argumentCount)) return false;
  if (!call.run.frameClock->IsDrawing()) return call.Done();
  BlitSource source;
  BlitPlacement placement;
  int blendMode = BLEND;
  if (!ReadSource(call, kind, source) || !kind.read(call, source, placement) ||
      (call.Has(kind.argumentCount) && !call.Int(kind.argumentCount, blendMode))) {
    return false;
  }
  Draw(source, placement, blendMode);
  return call.Done();
}

// ---- Grabs --------------------------------------------------------------------------------

struct GrabArea {
  int x, y, width, height;
};

// Argument checks shared by the grabs: four integers and a size above 0, reported with the
// function's own message.
bool ReadGrabArea(NativeCall& call, const char* invalidSize, GrabArea& area) {
  if (!call.Require(4) || !call.Int(0, area.x) || !call.Int(1, area.y) ||
      !call.Int(2, area.width) || !call.Int(3, area.height)) {
    return false;
  }
  if (area.width <= 0 || area.height <= 0) return call.FailF(invalidSize, area.width, area.height);
  return true;
}

// Cuts the area to the screen. An area wholly outside it ends with no width or height.
void ClipToScreen(GrabArea& area) {
  if (area.x < 0) {
    area.width += area.x;
    area.x = 0;
  }
  if (area.y < 0) {
    area.height += area.y;
    area.y = 0;
  }
  if ((long long)area.x + area.width > GetScreenWidth()) area.width = GetScreenWidth() - area.x;
  if ((long long)area.y + area.height > GetScreenHeight()) {
    area.height = GetScreenHeight() - area.y;
  }
}

bool IsEmpty(const GrabArea& area) { return area.width <= 0 || area.height <= 0; }

}  // namespace

bool ScreenBlit(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsScreenBlit");
  return RunBlit(call, kPlainBlit);
}

bool ScreenRotateBlit(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsScreenRotateBlit");
  return RunBlit(call, kRotatedBlit);
}

bool ScreenZoomBlit(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsScreenZoomBlit");
  return RunBlit(call, kZoomedBlit);
}

bool ScreenTransformBlit(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsScreenTransformBlit");
  return RunBlit(call, kTransformedBlit);
}

// grabSurface(x, y, width, height): a new Surface with the screen's pixels of that area, cut
// to the screen.
bool ScreenGrabSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsScreenGrabSurface");
  GrabArea area;
  if (!ReadGrabArea(call, "grabSurface failed - invalid width or height: (%d, %d)\n", area)) {
    return false;
  }
  ClipToScreen(area);
  auto surface = std::make_unique<CSurface>();
  if (IsEmpty(area) || !surface->Create(area.width, area.height)) {
    return call.Fail("grabSurface failed to grab the data");
  }
  Video().DirectGrab(area.x, area.y, area.width, area.height, surface->GetPixels());
  JSObject* object = CreateSurfaceObject(cx, std::move(surface));
  return object && call.ReturnObject(object);
}

// grabImage(x, y, width, height): a new owned Image of that area, cut to the screen.
bool ScreenGrabImage(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsScreenGrabImage");
  GrabArea area;
  if (!ReadGrabArea(call, "grabImage failed - invalid width or height: (%d, %d)\n", area)) {
    return false;
  }
  ClipToScreen(area);
  VideoImage image =
      IsEmpty(area) ? nullptr : Video().GrabImage(area.x, area.y, area.width, area.height);
  if (!image) return call.Fail("grabImage failed to grab the data");
  JSObject* object = CreateImageObject(cx, image, true);
  return object && call.ReturnObject(object);
}
