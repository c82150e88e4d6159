#pragma once
// The blits and grabs of the Screen object, in screen_blit_script.cpp and listed in the
// function table of screen_script.cpp. Internal to the Screen binding.
#include <jsapi.h>

#include <optional>

#include "graphics/image_script.h"
#include "graphics/surface_script.h"
#include "graphics/video_image.h"
#include "script/arg_traits.h"
#include "script/binding.h"

// What a blit draws: a driver image or the pixels of a surface.
struct BlitSource {
  VideoImage image = nullptr;
  const CSurface* surface = nullptr;

  int Width() const;
  int Height() const;
};

// The source of one Screen blit function: an Image or a Surface, else the function's own
// message `kInvalid` (with no argument message). Neither record can go while the call's
// arguments hold its object, and the conversions change neither.
template <const char* kInvalid>
struct ScreenBlitSource : BlitSource {};

// Whether `value` is an Image or a Surface; fills in `source`. Runs no script.
inline bool FindBlitSource(const JS::Value& value, BlitSource& source) {
  source.image = GetImageOf(value);
  source.surface = source.image ? nullptr : WrappedKind<CSurface>::Unwrap(nullptr, value);
  return source.image || source.surface;
}

template <const char* kInvalid>
struct ArgTraits<ScreenBlitSource<kInvalid>> : ValueArg<ScreenBlitSource<kInvalid>> {
  using Holder = ValueHolder<ScreenBlitSource<kInvalid>>;
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    return FindBlitSource(call.args[index], held.value) || call.Fail(kInvalid);
  }
};

inline constexpr char kBlitInvalid[] = "Screen.blit() failed: invalid object";
inline constexpr char kRotateBlitInvalid[] = "Screen.rotateBlit() failed: invalid object";
inline constexpr char kZoomBlitInvalid[] = "Screen.zoomBlit() failed: invalid object";
inline constexpr char kTransformBlitInvalid[] = "Screen.transformBlit() failed: invalid object";

// The blits, in blend mode `mode` (BLEND by default).
bool ScreenBlit(NativeCall& call, const ScreenBlitSource<kBlitInvalid>& source, int x, int y,
                std::optional<int> mode);
bool ScreenRotateBlit(NativeCall& call, const ScreenBlitSource<kRotateBlitInvalid>& source, int x,
                      int y, double angle, std::optional<int> mode);
bool ScreenZoomBlit(NativeCall& call, const ScreenBlitSource<kZoomBlitInvalid>& source, int x,
                    int y, double factor, std::optional<int> mode);
bool ScreenTransformBlit(NativeCall& call, const ScreenBlitSource<kTransformBlitInvalid>& source,
                         int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                         std::optional<int> mode);

// grabSurface(x, y, width, height) and grabImage: the screen's pixels of that area, cut to
// the screen, as a new Surface or a new owned Image.
bool ScreenGrabSurface(NativeCall& call, int x, int y, int width, int height);
bool ScreenGrabImage(NativeCall& call, int x, int y, int width, int height);
