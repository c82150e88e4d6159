#pragma once
// The order persons are drawn in on a layer, and where their pictures repeat on a map that
// wraps around.
#include <vector>

#include "graphics/pixels/rgba.h"
#include "map/quad.h"

// One picture of a person to draw, in screen pixels.
struct PersonDrawEntry {
  int x = 0;
  int y = 0;
  int sortKey = 0;  // smaller keys are drawn first
  int width = 0;    // the person's drawing size
  int height = 0;
  bool rotated = false;
  double angle = 0.0;  // radians, used when rotated
  int person = -1;     // whose picture it is
  RGBA mask = MakeRGBA(255, 255, 255);

  // The corners the picture goes onto: the upright rectangle (x, y, width, height), turned by
  // the angle about its centre when rotated.
  Quad Corners() const;
};

// What the copies of a person on a repeating map are spaced and bounded by, in pixels.
struct RepeatArea {
  int mapWidth;  // the layer's size on the screen; the distance between copies
  int mapHeight;
  int frameWidth;  // the person's spriteset frame
  int frameHeight;
  int screenWidth;
  int screenHeight;
};

// Appends one copy of `entry` for every place on the screen its picture repeats at on a
// repeating map, row by row, each with its own y as sort key. The copies start at the first
// one whose frame reaches past the screen's left and top edges, wherever the person is, and
// end before the screen's right and bottom edges plus a frame. A map with no size on the
// screen gets the entry once, where it stands.
void AppendRepeatedCopies(const PersonDrawEntry& entry, const RepeatArea& area,
                          std::vector<PersonDrawEntry>& list);

// Sorts the entries by sort key, smallest first, keeping the order of equal keys.
void SortDrawList(std::vector<PersonDrawEntry>& list);
