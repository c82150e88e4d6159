#include "map/map_view.h"

#include <cstdint>

#include "map/view_arithmetic.h"

namespace {

// How far the screen is shifted against the map along one axis: 0 while the camera is near
// the map's start or the map fits on the screen, then following the camera, then held at the
// map's far edge.
int64_t ScreenShift(int camera, int64_t mapPixels, int screen) {
  const int half = screen / 2;
  if (mapPixels <= screen || camera < half) {
    return 0;
  }
  if (camera <= mapPixels - half) {
    return int64_t(camera) - half;
  }
  return mapPixels - screen;
}

int64_t MapWidth(const MapView& view) {
  return int64_t(view.widthInTiles) * view.tileWidth;
}
int64_t MapHeight(const MapView& view) {
  return int64_t(view.heightInTiles) * view.tileHeight;
}

}  // namespace

int MapToScreenX(const MapView& view, int x) {
  return ClampToCoordinate(x - ScreenShift(view.cameraX, MapWidth(view), view.screenWidth));
}

int MapToScreenY(const MapView& view, int y) {
  return ClampToCoordinate(y - ScreenShift(view.cameraY, MapHeight(view), view.screenHeight));
}

int ScreenToMapX(const MapView& view, int x) {
  return ClampToCoordinate(x + ScreenShift(view.cameraX, MapWidth(view), view.screenWidth));
}

int ScreenToMapY(const MapView& view, int y) {
  return ClampToCoordinate(y + ScreenShift(view.cameraY, MapHeight(view), view.screenHeight));
}
