#pragma once
// The natives of the Surface object that live in surface_blit_script.cpp and
// surface_pixels_script.cpp, listed in the method table of surface_script.cpp. Internal to
// the Surface binding.
#include <cstdint>
#include <optional>

#include "graphics/color_matrix_script.h"
#include "graphics/color_script.h"
#include "graphics/surface_script.h"
#include "script/arg_traits.h"
#include "script/binding.h"

// One channel table of applyLookup: an array argument (type word "Array") whose first 256
// elements replace the identity entries where they are integers (their low 8 bits). The
// elements are read once every argument is converted, as their getters may run script.
struct LookupTable {
  uint8_t entries[256];
};

template <>
struct ArgTraits<LookupTable> {
  using ArrayTraits = ArgTraits<ArrayArg>;
  struct Holder {
    explicit Holder(NativeCall& call) : array(call) {}
    ArrayTraits::Holder array;
    LookupTable table;
  };
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    return ArrayTraits::Convert(call, index, held.array);
  }
  // False with the exception of a getter that threw.
  static bool Take(NativeCall& call, unsigned index, Holder& held);
  static const LookupTable& Pass(const Holder& held) { return held.table; }
};

// surface_blit_script.cpp: blits of another surface onto this one (the mask mode is
// MULTIPLY by default and for every value that is no blend mode), and the in-place
// transforms, which give the surface itself.
bool SurfaceBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x, int y);
bool SurfaceBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                            int y, RGBA mask, std::optional<int> maskMode);
bool SurfaceRotateBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                              int y, double angle);
bool SurfaceRotateBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source,
                                  int x, int y, double angle, RGBA mask,
                                  std::optional<int> maskMode);
bool SurfaceZoomBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                            int y, double factor);
bool SurfaceZoomBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source, int x,
                                int y, double factor, RGBA mask, std::optional<int> maskMode);
bool SurfaceTransformBlitSurface(NativeCall& call, CSurface& surface, const CSurface& source,
                                 int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
bool SurfaceTransformBlitMaskSurface(NativeCall& call, CSurface& surface, const CSurface& source,
                                     int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                                     RGBA mask, std::optional<int> maskMode);
bool SurfaceRotate(NativeCall& call, CSurface& surface, double angle, bool resize);
bool SurfaceRescale(NativeCall& call, CSurface& surface, int width, int height);
bool SurfaceFlipHorizontally(NativeCall& call, CSurface& surface);
bool SurfaceFlipVertically(NativeCall& call, CSurface& surface);

// surface_pixels_script.cpp: images and grabs, colorAt, setAlpha, replaceColor, the colour
// matrices and the channel lookup.
bool SurfaceCreateImage(NativeCall& call, const CSurface& surface);
bool SurfaceGrabSurface(NativeCall& call, const CSurface& surface, int x, int y, int w, int h);
bool SurfaceGrabImage(NativeCall& call, const CSurface& surface, int x, int y, int w, int h);
bool SurfaceColorAt(NativeCall& call, const CSurface& surface, int x, int y);
bool SurfaceSetAlpha(NativeCall& call, CSurface& surface, int alpha);
bool SurfaceReplaceColor(NativeCall& call, CSurface& surface, RGBA oldColor, RGBA newColor);
bool SurfaceApplyColorFX(NativeCall& call, CSurface& surface, int x, int y, int w, int h,
                         const ColorMatrix& matrix);
bool SurfaceApplyColorFX4(NativeCall& call, CSurface& surface, int x, int y, int w, int h,
                          const ColorMatrix& topLeft, const ColorMatrix& topRight,
                          const ColorMatrix& bottomLeft, const ColorMatrix& bottomRight);
bool SurfaceApplyLookup(NativeCall& call, CSurface& surface, int x, int y, int w, int h,
                        const LookupTable& red, const LookupTable& green, const LookupTable& blue,
                        const LookupTable& alpha);
