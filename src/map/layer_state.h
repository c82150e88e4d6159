#pragma once
// What an open map keeps for each of its layers besides the layer itself.
#include "graphics/pixels/rgba.h"

struct LayerState {
  int frameCounter = 0;                 // updates since the map opened; drives auto-scrolling
  RGBA mask = MakeRGBA(255, 255, 255);  // colour the tiles are drawn with; opaque white: none
  double angle = 0.0;                   // rotation in radians
  double scaleFactorX = 1.0;            // size factors of the tiles
  double scaleFactorY = 1.0;

  // One more update. The counter wraps after 2^32 updates rather than overflow.
  void CountFrame() { frameCounter = static_cast<int>(static_cast<unsigned>(frameCounter) + 1u); }
};
