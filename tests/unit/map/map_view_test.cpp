// Map and screen coordinates: the screen follows the camera between the map's edges.
#include <gtest/gtest.h>

#include <climits>

#include "map/map_view.h"

namespace {

// A 320 x 240 screen over a map of 16 x 16 tiles.
MapView View(int widthInTiles, int heightInTiles, int cameraX, int cameraY, int screenWidth = 320) {
  MapView view;
  view.screenWidth = screenWidth;
  view.screenHeight = 240;
  view.widthInTiles = widthInTiles;
  view.heightInTiles = heightInTiles;
  view.cameraX = cameraX;
  view.cameraY = cameraY;
  return view;
}

TEST(MapView, MapToScreenAndBackAlongX) {
  struct Case {
    const char* name;
    MapView view;
    int mapX, screenX;  // MapToScreenX(mapX) == screenX and ScreenToMapX(screenX) == mapX
  };
  // The wide map is 40 * 16 = 640 across and half the screen is 160, so the camera is held between
  // 160 and 480. Camera 300 puts the screen's left edge at 140, and map x 300 appears at 160. Maps
  // no wider than the screen stay at 0. With a width of 321 the left edge stops at 640 - 321 =
  // 319, so map x 640 appears at 321.
  const Case cases[] = {
      {"a map as wide as the screen, camera at 0", View(20, 15, 0, 0), 100, 100},
      {"a map as wide as the screen, camera far right", View(20, 15, 5000, 0), 100, 100},
      {"a map narrower than the screen", View(5, 15, 3000, 0), 70, 70},
      {"camera left of the half screen", View(40, 30, 100, 0), 50, 50},
      {"camera far outside on the left", View(40, 30, INT_MIN, 0), 50, 50},
      {"camera inside: the camera's point is the screen's centre", View(40, 30, 300, 0), 300, 160},
      {"camera inside", View(40, 30, 300, 0), 0, -140},
      {"camera exactly at the right stop", View(40, 30, 480, 0), 600, 280},
      {"camera one past the right stop", View(40, 30, 481, 0), 600, 280},
      {"camera far outside on the right", View(40, 30, INT_MAX, 0), 600, 280},
      {"an odd screen width stops at the map's edge", View(40, 30, 600, 0, 321), 640, 321},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapToScreenX(c.view, c.mapX), c.screenX);
    EXPECT_EQ(ScreenToMapX(c.view, c.screenX), c.mapX);
  }
}

TEST(MapView, MapToScreenAndBackAlongY) {
  struct Case {
    MapView view;
    int mapY, screenY;
  };
  // The tall map is 30 * 16 = 480 high, so the camera is held between 120 and 360. Camera 200 puts
  // the top edge at 80, and 200 - 80 = 120.
  const Case cases[] = {
      {View(20, 15, 0, 0), 100, 100},
      {View(40, 30, 0, 100), 100, 100},
      {View(40, 30, 0, 200), 200, 120},
      {View(40, 30, 0, 360), 400, 160},
      {View(40, 30, 0, 361), 400, 160},
      {View(40, 30, 0, -5000), 400, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapY);
    EXPECT_EQ(MapToScreenY(c.view, c.mapY), c.screenY);
    EXPECT_EQ(ScreenToMapY(c.view, c.screenY), c.mapY);
  }
}

TEST(MapView, ResultsBeyondTheRangeOfIntAreHeldAtItsEnds) {
  // The left edge is at 300 - 160 = 140. Subtracting it from INT_MIN or adding it to INT_MAX would
  // overflow, so those results stay at the limit, while the opposite ends have room and move by
  // 140.
  const MapView view = View(40, 30, 300, 0);
  EXPECT_EQ(MapToScreenX(view, INT_MIN), INT_MIN);
  EXPECT_EQ(MapToScreenX(view, INT_MAX), INT_MAX - 140);
  EXPECT_EQ(ScreenToMapX(view, INT_MAX), INT_MAX);
  EXPECT_EQ(ScreenToMapX(view, INT_MIN), INT_MIN + 140);
}

}  // namespace
