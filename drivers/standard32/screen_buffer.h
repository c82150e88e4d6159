#pragma once
// The back buffer: width x height RGBA pixels that every drawing call changes, and the
// clipping rectangle that limits those calls (grabs ignore it).
#include <cstdlib>
#include <memory>

#include "graphics/pixels/raster.h"
#include "graphics/pixels/rgba.h"

// A rectangle given by its top-left corner and size.
struct ScreenRect {
  int x, y, width, height;
};

class CScreenBuffer {
public:
  // A buffer of opaque black, clipped to the whole screen; false when the memory cannot be
  // had (the buffer is then empty).
  bool Create(int width, int height);
  void Release();

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  const RGBA* GetPixels() const { return pixels.get(); }

  // The drawing target, clipped to the clipping rectangle; an empty buffer draws nothing.
  const Canvas& GetCanvas() const { return canvas; }

  // The rectangle is cut to the screen; a rectangle that misses the screen leaves nothing to
  // draw on.
  void SetClip(const ScreenRect& clip);
  ScreenRect GetClip() const;

  // The part of `area` that lies on the screen (the clipping rectangle plays no part).
  ScreenRect ClampToScreen(const ScreenRect& area) const;

  // Copies the on-screen part of `area` into `out`, a buffer of area.width x area.height
  // whose pixels off the screen are left as they are.
  void Grab(const ScreenRect& area, RGBA* out) const;

private:
  struct FreePixels {
    void operator()(RGBA* pixels) const { std::free(pixels); }
  };

  std::unique_ptr<RGBA[], FreePixels> pixels;
  int width = 0, height = 0;
  Canvas canvas = MakeCanvas(nullptr, 0, 0);
};
