#pragma once
// The natives of the Surface object, spread over surface_*_script.cpp by concern and listed
// in the method table of surface_script.cpp. Internal to the Surface binding.
#include <jsapi.h>

class CSurface;
class NativeCall;

extern const JSClass kSurfaceClass;

// The surface a method was called on; reports "%s called on invalid object" when `this` is
// no Surface.
CSurface* ThisSurface(NativeCall& call);

#define VARDEL_SURFACE_NATIVE(name) bool name(JSContext* cx, unsigned argc, JS::Value* vp);

// surface_blit_script.cpp
VARDEL_SURFACE_NATIVE(SurfaceBlitSurface)
VARDEL_SURFACE_NATIVE(SurfaceBlitMaskSurface)
VARDEL_SURFACE_NATIVE(SurfaceRotateBlitSurface)
VARDEL_SURFACE_NATIVE(SurfaceRotateBlitMaskSurface)
VARDEL_SURFACE_NATIVE(SurfaceZoomBlitSurface)
VARDEL_SURFACE_NATIVE(SurfaceZoomBlitMaskSurface)
VARDEL_SURFACE_NATIVE(SurfaceTransformBlitSurface)
VARDEL_SURFACE_NATIVE(SurfaceTransformBlitMaskSurface)
VARDEL_SURFACE_NATIVE(SurfaceRotate)
VARDEL_SURFACE_NATIVE(SurfaceRescale)
VARDEL_SURFACE_NATIVE(SurfaceFlipHorizontally)
VARDEL_SURFACE_NATIVE(SurfaceFlipVertically)

// surface_pixels_script.cpp
VARDEL_SURFACE_NATIVE(SurfaceCreateImage)
VARDEL_SURFACE_NATIVE(SurfaceGrabSurface)
VARDEL_SURFACE_NATIVE(SurfaceGrabImage)
VARDEL_SURFACE_NATIVE(SurfaceColorAt)
VARDEL_SURFACE_NATIVE(SurfaceSetAlpha)
VARDEL_SURFACE_NATIVE(SurfaceReplaceColor)
VARDEL_SURFACE_NATIVE(SurfaceApplyColorFX)
VARDEL_SURFACE_NATIVE(SurfaceApplyColorFX4)
VARDEL_SURFACE_NATIVE(SurfaceApplyLookup)

// surface_primitives_script.cpp
VARDEL_SURFACE_NATIVE(SurfacePoint)
VARDEL_SURFACE_NATIVE(SurfacePointSeries)
VARDEL_SURFACE_NATIVE(SurfaceLine)
VARDEL_SURFACE_NATIVE(SurfaceGradientLine)
VARDEL_SURFACE_NATIVE(SurfaceLineSeries)
VARDEL_SURFACE_NATIVE(SurfaceBezierCurve)
VARDEL_SURFACE_NATIVE(SurfaceOutlinedRectangle)
VARDEL_SURFACE_NATIVE(SurfaceFilledRectangle)
VARDEL_SURFACE_NATIVE(SurfaceGradientRectangle)
VARDEL_SURFACE_NATIVE(SurfaceFilledTriangle)
VARDEL_SURFACE_NATIVE(SurfaceGradientTriangle)
VARDEL_SURFACE_NATIVE(SurfacePolygon)
VARDEL_SURFACE_NATIVE(SurfaceOutlinedEllipse)
VARDEL_SURFACE_NATIVE(SurfaceFilledEllipse)
VARDEL_SURFACE_NATIVE(SurfaceOutlinedCircle)
VARDEL_SURFACE_NATIVE(SurfaceFilledCircle)
VARDEL_SURFACE_NATIVE(SurfaceGradientCircle)

#undef VARDEL_SURFACE_NATIVE
