#pragma once
// Saves the video driver's clipping rectangle and sets it back when the scope ends, so code
// that clips for its own drawing leaves the game's rectangle as it found it.
#include "graphics/video.h"

class ClippingRectangleSaver {
public:
  ClippingRectangleSaver() { Video().GetClippingRectangle(&x, &y, &width, &height); }
  ~ClippingRectangleSaver() { Video().SetClippingRectangle(x, y, width, height); }
  ClippingRectangleSaver(const ClippingRectangleSaver&) = delete;
  ClippingRectangleSaver& operator=(const ClippingRectangleSaver&) = delete;

private:
  int x = 0, y = 0, width = 0, height = 0;
};
