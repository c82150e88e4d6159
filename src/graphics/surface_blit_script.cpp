// Surface methods that blit other surfaces onto this one, and the in-place transforms. The
// geometry is worked out from the source as the conversions of the arguments left it.
#include <optional>

#include "graphics/primitive_args.h"
#include "graphics/surface_script_natives.h"

namespace {

// A mask colour with its blend mode. MaskOf makes it, so the mode is a valid one by the time
// BlitOnto reads it.
struct Mask {
  RGBA color;
  int mode;
};

Mask MaskOf(RGBA color, std::optional<int> mode) {
  // A mode left out and a number that is no blend mode both end as MULTIPLY. Without the second
  // test an unknown number would reach CSurface, where it leaves the source unmasked.
  const int maskMode = mode.value_or(MULTIPLY);
  return Mask{color, IsBlendMode(maskMode) ? maskMode : int(MULTIPLY)};
}

bool BlitOnto(NativeCall& call, CSurface& surface, const CSurface& source,
              const BlitPlacement& placement, std::optional<Mask> mask = std::nullopt) {
  // The blit natives all end here. A rectangle placement needs just its first corner, since the
  // size is that of the source; any other placement passes its four corners to the quadrilateral
  // blits. The mask is tested by presence, so a mask of any colour, even plain white, takes the
  // masked route.
  if (placement.rectangle && mask) {
    surface.BlitMask(source, placement.x[0], placement.y[0], mask->color, mask->mode);
  } else if (placement.rectangle) {
    surface.Blit(source, placement.x[0], placement.y[0]);
  } else if (mask) {
    surface.TransformBlitMask(source, placement.x, placement.y, mask->color, mask->mode);
  } else {
    surface.TransformBlit(source, placement.x, placement.y);
  }
  return call.Done();
}

// An angle of exactly 0 is a plain blit.
BlitPlacement RotatedPlacement(const CSurface& source, int x, int y, double angle) {
  // The comparison is exact, so a full turn given as 2 * pi still goes through Rotated and the
  // quadrilateral route.
  if (angle == 0) return BlitPlacement::At(x, y);
  return BlitPlacement::Rotated(x, y, source.GetWidth(), source.GetHeight(), angle);
}

// Always a quadrilateral blit, even for the factor 1.
BlitPlacement ZoomedPlacement(const CSurface& source, int x, int y, double factor) {
  return BlitPlacement::Zoomed(x, y, source.GetWidth(), source.GetHeight(), factor);
}

}  // namespace

bool SurfaceBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x, int y) {
  // The result is blended with the mode of `surface`, the target; the blend mode of `source` plays
  // no part.
  return BlitOnto(call, surface, source, BlitPlacement::At(x, y));
}

bool SurfaceBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                            int y, RGBA mask, std::optional<int> maskMode) {
  return BlitOnto(call, surface, source, BlitPlacement::At(x, y), MaskOf(mask, maskMode));
}

bool SurfaceRotateBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                              int y, double angle) {
  // The source's width and height are read here, after the arguments were converted, so a size
  // changed during the conversion is the one used.
  return BlitOnto(call, surface, source, RotatedPlacement(source, x, y, angle));
}

bool SurfaceRotateBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source,
                                  int x, int y, double angle, RGBA mask,
                                  std::optional<int> maskMode) {
  return BlitOnto(call, surface, source, RotatedPlacement(source, x, y, angle),
                  MaskOf(mask, maskMode));
}

bool SurfaceZoomBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                            int y, double factor) {
  return BlitOnto(call, surface, source, ZoomedPlacement(source, x, y, factor));
}

bool SurfaceZoomBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                                int y, double factor, RGBA mask, std::optional<int> maskMode) {
  return BlitOnto(call, surface, source, ZoomedPlacement(source, x, y, factor),
                  MaskOf(mask, maskMode));
}

bool SurfaceTransformBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source,
                                 int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  // The points keep the order of the arguments, and CSurface::TransformBlit reads its corners as
  // top-left, top-right, bottom-right, bottom-left. Points given in another order twist or mirror
  // the picture.
  return BlitOnto(call, surface, source, BlitPlacement::Corners(x1, y1, x2, y2, x3, y3, x4, y4));
}

bool SurfaceTransformBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source,
                                     int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                                     RGBA mask, std::optional<int> maskMode) {
  return BlitOnto(call, surface, source, BlitPlacement::Corners(x1, y1, x2, y2, x3, y3, x4, y4),
                  MaskOf(mask, maskMode));
}

bool SurfaceRotate(NativeCall& call, CSurface& surface, double angle, bool resize) {
  // A false result leaves the surface as it was, so the script can catch the error and go on using
  // it.
  if (!surface.Rotate(angle, resize)) {
    return call.FailAllocation("surface.rotate() failed\nSurface too large...");
  }
  // The script gets the same Surface object back, not a copy, so calls can be chained.
  return call.ReturnValue(call.args.thisv());
}

bool SurfaceRescale(NativeCall& call, CSurface& surface, int width, int height) {
  // Negative sizes are caught first because CSurface::Rescale also returns false for them, and
  // they would then be reported as a surface that is too large.
  if (width < 0 || height < 0) {
    return call.FailF(
        "surface.rescale() failed\nSurfaces cannot have negative sizes...\n'%d by %d'", width,
        height);
  }
  // An empty size or the present one counts as success and changes nothing: rescale(0, 50) returns
  // the surface as it is.
  if (!surface.Rescale(width, height)) {
    return call.FailAllocationF("surface.rescale() failed\nSurface too large...\n'%d by %d'",
                                width, height);
  }
  return call.ReturnValue(call.args.thisv());
}

bool SurfaceFlipHorizontally(NativeCall& call, CSurface& surface) {
  // A flip keeps the size and has no failure to report. Unlike rotate and rescale, both flips end
  // with Done() instead of returning `this`.
  surface.FlipHorizontally();
  return call.Done();
}

bool SurfaceFlipVertically(NativeCall& call, CSurface& surface) {
  surface.FlipVertically();
  return call.Done();
}
