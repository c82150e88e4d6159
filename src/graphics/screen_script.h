#pragma once
// The natives of the Screen object, spread over screen_*_script.cpp by concern and listed in
// the function table of screen_script.cpp. Internal to the Screen binding.
#include <jsapi.h>

// Every drawing function does nothing and succeeds while the run's frame clock skips a frame
// (FrameClock::IsDrawing is false).

#define VARDEL_SCREEN_NATIVE(name) bool name(JSContext* cx, unsigned argc, JS::Value* vp);

// screen_blit_script.cpp
VARDEL_SCREEN_NATIVE(ScreenBlit)
VARDEL_SCREEN_NATIVE(ScreenRotateBlit)
VARDEL_SCREEN_NATIVE(ScreenZoomBlit)
VARDEL_SCREEN_NATIVE(ScreenTransformBlit)
VARDEL_SCREEN_NATIVE(ScreenGrabSurface)
VARDEL_SCREEN_NATIVE(ScreenGrabImage)

// screen_primitives_script.cpp
VARDEL_SCREEN_NATIVE(ScreenPoint)
VARDEL_SCREEN_NATIVE(ScreenPointSeries)
VARDEL_SCREEN_NATIVE(ScreenLine)
VARDEL_SCREEN_NATIVE(ScreenGradientLine)
VARDEL_SCREEN_NATIVE(ScreenLineSeries)
VARDEL_SCREEN_NATIVE(ScreenBezierCurve)
VARDEL_SCREEN_NATIVE(ScreenOutlinedRectangle)
VARDEL_SCREEN_NATIVE(ScreenFilledRectangle)
VARDEL_SCREEN_NATIVE(ScreenGradientRectangle)
VARDEL_SCREEN_NATIVE(ScreenFilledTriangle)
VARDEL_SCREEN_NATIVE(ScreenGradientTriangle)
VARDEL_SCREEN_NATIVE(ScreenPolygon)
VARDEL_SCREEN_NATIVE(ScreenOutlinedEllipse)
VARDEL_SCREEN_NATIVE(ScreenFilledEllipse)
VARDEL_SCREEN_NATIVE(ScreenOutlinedCircle)
VARDEL_SCREEN_NATIVE(ScreenFilledCircle)
VARDEL_SCREEN_NATIVE(ScreenGradientCircle)

#undef VARDEL_SCREEN_NATIVE
