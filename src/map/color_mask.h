#pragma once
// The colour drawn over the whole screen after the layers, and its fades.
#include "graphics/pixels/rgba.h"

class ColorMask {
public:
  // Transparent black with no fade running, as when the map engine starts.
  void Reset() { *this = ColorMask(); }

  // Starts a fade to `colour` over `frames` updates; with 0 frames the colour shows at once.
  // A fade that starts from a fully transparent mask keeps the new colour's red, green and
  // blue from its first update on and only fades the alpha in.
  void Set(RGBA colour, int frames);

  // One update of a running fade: the first update still shows the start colour, and a fade
  // over n frames reaches the target on update n + 1. Without a fade the target shows.
  void Advance();

  RGBA GetCurrent() const { return current; }

private:
  int framesTotal = 0;
  int framesLeft = 0;
  RGBA current = MakeRGBA(0, 0, 0, 0);
  RGBA start = MakeRGBA(0, 0, 0, 0);
  RGBA target = MakeRGBA(0, 0, 0, 0);
};
