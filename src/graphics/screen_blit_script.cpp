// Screen functions that put images and surfaces on the screen, and the grabs that read it
// back.
#include <memory>
#include <utility>

#include "graphics/image_script.h"
#include "graphics/pixels/rgba.h"
#include "graphics/primitive_args.h"
#include "graphics/screen_script.h"
#include "graphics/surface_script.h"
#include "graphics/video.h"
#include "host/main_window.h"

namespace {

// A blit onto the four corners of `placement`; the driver takes them as plain arrays.
bool DrawTransformed(NativeCall& call, const BlitSource& source, BlitPlacement placement,
                     std::optional<int> mode) {
  const int blendMode = mode.value_or(BLEND);
  // FindBlitSource fills in just one of the two pointers, and a call with neither fails while its
  // arguments are converted, so a null image means the surface is there to draw.
  if (source.image) {
    Video().TransformBlitImage(source.image, placement.x, placement.y, blendMode);
  } else {
    Video().DirectTransformBlit(placement.x, placement.y, source.surface->GetWidth(),
                                source.surface->GetHeight(), source.surface->GetPixels(),
                                blendMode);
  }
  return call.Done();
}

struct GrabArea {
  int x, y, width, height;
};

// The grabs need a size above 0, reported with the function's own message; the area is then
// cut to the screen, and one wholly outside it ends with no width or height.
bool ClipToScreen(NativeCall& call, const char* invalidSize, GrabArea& area) {
  // Checked before the cut, so the message shows the size the script asked for. `invalidSize` is a
  // format string that must take two ints, the width and then the height.
  if (area.width <= 0 || area.height <= 0) return call.FailF(invalidSize, area.width, area.height);
  // Moving the left edge to 0 takes the hidden part off the width: x -10 with width 50 becomes x 0
  // with width 40. With x -60 the width ends at -10, which IsEmpty catches.
  if (area.x < 0) {
    area.width += area.x;
    area.x = 0;
  }
  if (area.y < 0) {
    area.height += area.y;
    area.y = 0;
  }
  // x is at least 0 by now, so x plus width could pass the int range and is summed as long long.
  // On a screen 640 wide, x 600 with width 100 is cut to 40, and x 700 leaves a width of -60.
  if ((long long)area.x + area.width > GetScreenWidth()) area.width = GetScreenWidth() - area.x;
  if ((long long)area.y + area.height > GetScreenHeight()) {
    area.height = GetScreenHeight() - area.y;
  }
  // An empty area also returns true, so a caller has to ask IsEmpty before it uses the size.
  return true;
}

bool IsEmpty(const GrabArea& area) { return area.width <= 0 || area.height <= 0; }

}  // namespace

// One of the two pointers must be set, since a missing image sends the call on to the surface.
int BlitSource::Width() const { return image ? Video().GetImageWidth(image) : surface->GetWidth(); }

int BlitSource::Height() const {
  return image ? Video().GetImageHeight(image) : surface->GetHeight();
}

bool ScreenBlit(NativeCall& call, const ScreenBlitSource<kBlitInvalid>& source, int x, int y,
                std::optional<int> mode) {
  const int blendMode = mode.value_or(BLEND);
  if (source.image) {
    Video().BlitImage(source.image, x, y, blendMode);
  } else {
    Video().DirectBlit(x, y, source.surface->GetWidth(), source.surface->GetHeight(),
                       source.surface->GetPixels(), blendMode);
  }
  return call.Done();
}

bool ScreenRotateBlit(NativeCall& call, const ScreenBlitSource<kRotateBlitInvalid>& source, int x,
                      int y, double angle, std::optional<int> mode) {
  // The corners are worked out here from the source's full size, so the driver gets finished
  // positions and no angle.
  return DrawTransformed(
      call, source, BlitPlacement::Rotated(x, y, source.Width(), source.Height(), angle), mode);
}

bool ScreenZoomBlit(NativeCall& call, const ScreenBlitSource<kZoomBlitInvalid>& source, int x,
                    int y, double factor, std::optional<int> mode) {
  return DrawTransformed(
      call, source, BlitPlacement::Zoomed(x, y, source.Width(), source.Height(), factor), mode);
}

bool ScreenTransformBlit(NativeCall& call, const ScreenBlitSource<kTransformBlitInvalid>& source,
                         int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                         std::optional<int> mode) {
  return DrawTransformed(call, source, BlitPlacement::Corners(x1, y1, x2, y2, x3, y3, x4, y4),
                         mode);
}

bool ScreenGrabSurface(NativeCall& call, int x, int y, int width, int height) {
  GrabArea area{x, y, width, height};
  if (!ClipToScreen(call, "grabSurface failed - invalid width or height: (%d, %d)\n", area)) {
    return false;
  }
  std::unique_ptr<CSurface> surface = NewScriptSurface(call.cx);
  // The empty test runs first, so Create is not called with a zero or negative size. Until the
  // surface is moved into its script object, the unique_ptr frees it on a failure.
  if (IsEmpty(area) || !surface->Create(area.width, area.height)) {
    return call.FailAllocation("grabSurface failed to grab the data");
  }
  // The buffer has the cut size, so area and surface must agree: the new Surface can be smaller
  // than the script asked for.
  Video().DirectGrab(area.x, area.y, area.width, area.height, surface->GetPixels());
  JSObject* object = CreateSurfaceObject(call.cx, std::move(surface));
  return object && call.ReturnObject(object);
}

bool ScreenGrabImage(NativeCall& call, int x, int y, int width, int height) {
  GrabArea area{x, y, width, height};
  if (!ClipToScreen(call, "grabImage failed - invalid width or height: (%d, %d)\n", area)) {
    return false;
  }
  // An empty area skips the driver and ends in the same failure as a grab that gave no image.
  VideoImage image =
      IsEmpty(area) ? nullptr : Video().GrabImage(area.x, area.y, area.width, area.height);
  if (!image) return call.Fail("grabImage failed to grab the data");
  JSObject* object = CreateImageObject(call.cx, image, true);
  return object && call.ReturnObject(object);
}
