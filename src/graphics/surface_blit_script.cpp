// Surface methods that blit other surfaces onto this one, and the in-place transforms.
#include "graphics/color_script.h"
#include "graphics/primitive_args.h"
#include "graphics/surface.h"
#include "graphics/surface_script.h"
#include "graphics/surface_script_natives.h"
#include "script/binding.h"

namespace {

// Where a blit puts its source: a rectangle with its top-left corner at (x[0], y[0]), or
// the quadrilateral of four corners (top-left, top-right, bottom-right, bottom-left).
struct BlitPlacement {
  CSurface* source = nullptr;
  bool rectangle = false;
  int x[4] = {0, 0, 0, 0};
  int y[4] = {0, 0, 0, 0};
};

// The arguments that place a blit: the source surface first, then its own numbers.
struct BlitKind {
  unsigned argumentCount;
  bool (*read)(NativeCall& call, BlitPlacement& placement);
};

bool SourceAndPosition(NativeCall& call, BlitPlacement& placement) {
  return SurfaceArg(call, 0, placement.source) && call.Int(1, placement.x[0]) &&
         call.Int(2, placement.y[0]);
}

bool ReadPlainPlacement(NativeCall& call, BlitPlacement& placement) {
  placement.rectangle = true;
  return SourceAndPosition(call, placement);
}

// An angle of exactly 0 is a plain blit.
bool ReadRotatedPlacement(NativeCall& call, BlitPlacement& placement) {
  double angle;
  if (!SourceAndPosition(call, placement) || !call.Double(3, angle)) return false;
  placement.rectangle = angle == 0;
  if (!placement.rectangle) {
    RotateBlitCorners(placement.x[0], placement.y[0], placement.source->GetWidth(),
                      placement.source->GetHeight(), angle, placement.x, placement.y);
  }
  return true;
}

// Always a quadrilateral blit, even for the factor 1.
bool ReadZoomedPlacement(NativeCall& call, BlitPlacement& placement) {
  double factor;
  if (!SourceAndPosition(call, placement) || !call.Double(3, factor)) return false;
  ZoomBlitCorners(placement.x[0], placement.y[0], placement.source->GetWidth(),
                  placement.source->GetHeight(), factor, placement.x, placement.y);
  return true;
}

bool ReadTransformedPlacement(NativeCall& call, BlitPlacement& placement) {
  return SurfaceArg(call, 0, placement.source) &&
         ReadBlitCorners(call, 1, placement.x, placement.y);
}

constexpr BlitKind kPlainBlit{3, ReadPlainPlacement};
constexpr BlitKind kRotatedBlit{4, ReadRotatedPlacement};
constexpr BlitKind kZoomedBlit{4, ReadZoomedPlacement};
constexpr BlitKind kTransformedBlit{9, ReadTransformedPlacement};

// The mask colour at `index` and the optional mask mode after it: MULTIPLY by default, and
// for every value that is no blend mode.
bool ReadMask(NativeCall& call, unsigned index, RGBA& mask, int& maskMode) {
  maskMode = MULTIPLY;
  if (!ColorArg(call, index, mask) || (call.Has(index + 1) && !call.Int(index + 1, maskMode))) {
    return false;
  }
  if (!IsBlendMode(maskMode)) maskMode = MULTIPLY;
  return true;
}

bool RunBlit(NativeCall& call, const BlitKind& kind, bool masked) {
  CSurface* surface = ThisSurface(call);
  BlitPlacement placement;
  RGBA mask = MakeRGBA(255, 255, 255, 255);
  int maskMode = MULTIPLY;
  if (!surface || !call.Require(kind.argumentCount + (masked ? 1 : 0)) ||
      !kind.read(call, placement) ||
      (masked && !ReadMask(call, kind.argumentCount, mask, maskMode))) {
    return false;
  }
  const CSurface& source = *placement.source;
  if (placement.rectangle && masked) {
    surface->BlitMask(source, placement.x[0], placement.y[0], mask, maskMode);
  } else if (placement.rectangle) {
    surface->Blit(source, placement.x[0], placement.y[0]);
  } else if (masked) {
    surface->TransformBlitMask(source, placement.x, placement.y, mask, maskMode);
  } else {
    surface->TransformBlit(source, placement.x, placement.y);
  }
  return call.Done();
}

}  // namespace

bool SurfaceBlitSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceBlitSurface");
  return RunBlit(call, kPlainBlit, false);
}

bool SurfaceBlitMaskSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceBlitMaskSurface");
  return RunBlit(call, kPlainBlit, true);
}

bool SurfaceRotateBlitSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceRotateBlitSurface");
  return RunBlit(call, kRotatedBlit, false);
}

bool SurfaceRotateBlitMaskSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceRotateBlitMaskSurface");
  return RunBlit(call, kRotatedBlit, true);
}

bool SurfaceZoomBlitSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceZoomBlitSurface");
  return RunBlit(call, kZoomedBlit, false);
}

bool SurfaceZoomBlitMaskSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceZoomBlitMaskSurface");
  return RunBlit(call, kZoomedBlit, true);
}

bool SurfaceTransformBlitSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceTransformBlitSurface");
  return RunBlit(call, kTransformedBlit, false);
}

bool SurfaceTransformBlitMaskSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceTransformBlitMaskSurface");
  return RunBlit(call, kTransformedBlit, true);
}

// rotate(angle, resize): in place; gives the surface itself.
bool SurfaceRotate(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceRotate");
  CSurface* surface = ThisSurface(call);
  double angle;
  bool resize;
  if (!surface || !call.Require(2) || !call.Double(0, angle) || !call.Bool(1, resize)) {
    return false;
  }
  if (!surface->Rotate(angle, resize))
    return call.Fail("surface.rotate() failed\nSurface too large...");
  return call.ReturnValue(call.args.thisv());
}

// rescale(width, height): in place; gives the surface itself.
bool SurfaceRescale(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceRescale");
  CSurface* surface = ThisSurface(call);
  int width, height;
  if (!surface || !call.Require(2) || !call.Int(0, width) || !call.Int(1, height)) return false;
  if (width < 0 || height < 0) {
    return call.FailF(
        "surface.rescale() failed\nSurfaces cannot have negative sizes...\n'%d by %d'", width,
        height);
  }
  if (!surface->Rescale(width, height)) {
    return call.FailF("surface.rescale() failed\nSurface too large...\n'%d by %d'", width, height);
  }
  return call.ReturnValue(call.args.thisv());
}

bool SurfaceFlipHorizontally(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceFlipHorizontally");
  CSurface* surface = ThisSurface(call);
  if (!surface) return false;
  surface->FlipHorizontally();
  return call.Done();
}

bool SurfaceFlipVertically(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsSurfaceFlipVertically");
  CSurface* surface = ThisSurface(call);
  if (!surface) return false;
  surface->FlipVertically();
  return call.Done();
}
