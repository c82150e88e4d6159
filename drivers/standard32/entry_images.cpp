// Driver images, blits and grabs. Screen blits use the pixel library's blits, so they give
// the same pixels as blits onto surfaces.
#include "driver_exports.h"
#include "driver_image.h"
#include "driver_state.h"

namespace {

// Images are tinted by their mask as fonts and window styles tint on surfaces.
constexpr int kMaskMode = MULTIPLY;
constexpr RGBA kOpaqueWhite = MakeRGBA(255, 255, 255, 255);

SourceImage DirectSource(int w, int h, const RGBA* pixels) { return SourceImage{pixels, w, h}; }

bool IsDrawable(int w, int h, const RGBA* pixels) { return pixels && w > 0 && h > 0; }

// A masked blit onto the screen weighs each pixel by image alpha x mask alpha, so with either
// at 0 everywhere it changes nothing.
bool MaskedBlitShows(const VideoImageData& image, RGBA mask) {
  return !image.transparent && mask.alpha != 0;
}

}  // namespace

VideoImage CreateImage(int width, int height, const RGBA* pixels) {
  return MakeVideoImage(width, height, pixels);
}

VideoImage GrabImage(int x, int y, int width, int height) {
  const ScreenRect area = Screen().ClampToScreen({x, y, width, height});
  VideoImage image = AllocateVideoImage(area.width, area.height);
  if (!image) return nullptr;
  Screen().Grab(area, image->pixels.get());
  FindImageAlpha(*image);
  return image;
}

void DestroyImage(VideoImage image) { delete image; }

int GetImageWidth(VideoImage image) { return image ? image->width : 0; }

int GetImageHeight(VideoImage image) { return image ? image->height : 0; }

RGBA* LockImage(VideoImage image) { return image ? image->pixels.get() : nullptr; }

// The pixels never move, so there is nothing to release.
void UnlockImage(VideoImage image, int flag) {}

void BlitImage(VideoImage image, int x, int y, int blendMode) {
  if (!image) return;
  DrawOnScreen([&](const Canvas& canvas) { Blit(canvas, image->AsSource(), x, y, blendMode); });
}

void BlitImageMask(VideoImage image, int x, int y, RGBA mask) {
  if (!image || !MaskedBlitShows(*image, mask)) return;
  // An opaque white mask changes no pixel, so the plain blit (with its fast paths) serves.
  if (mask == kOpaqueWhite) {
    BlitImage(image, x, y, BLEND);
    return;
  }
  DrawOnScreen([&](const Canvas& canvas) {
    BlitMasked(canvas, image->AsSource(), x, y, mask, kMaskMode, BLEND);
  });
}

void TransformBlitImage(VideoImage image, int x[4], int y[4], int blendMode) {
  if (!image || !x || !y) return;
  DrawOnScreen(
      [&](const Canvas& canvas) { TransformBlit(canvas, image->AsSource(), x, y, blendMode); });
}

void TransformBlitImageMask(VideoImage image, int x[4], int y[4], RGBA mask) {
  if (!image || !x || !y || !MaskedBlitShows(*image, mask)) return;
  if (mask == kOpaqueWhite) {
    TransformBlitImage(image, x, y, BLEND);
    return;
  }
  DrawOnScreen([&](const Canvas& canvas) {
    TransformBlitMasked(canvas, image->AsSource(), x, y, mask, kMaskMode, BLEND);
  });
}

void DirectBlit(int x, int y, int w, int h, const RGBA* pixels, int blendMode) {
  if (!IsDrawable(w, h, pixels)) return;
  DrawOnScreen(
      [&](const Canvas& canvas) { Blit(canvas, DirectSource(w, h, pixels), x, y, blendMode); });
}

void DirectTransformBlit(int x[4], int y[4], int w, int h, const RGBA* pixels, int blendMode) {
  if (!IsDrawable(w, h, pixels) || !x || !y) return;
  DrawOnScreen([&](const Canvas& canvas) {
    TransformBlit(canvas, DirectSource(w, h, pixels), x, y, blendMode);
  });
}

void DirectGrab(int x, int y, int w, int h, RGBA* pixels) {
  if (!IsDrawable(w, h, pixels)) return;
  Screen().Grab({x, y, w, h}, pixels);
}
