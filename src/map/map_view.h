#pragma once
// What the layers of one frame are drawn against: the screen, the camera and the size of the
// map; and the conversions between map and screen coordinates.

struct MapView {
  int screenWidth = 0;  // pixels
  int screenHeight = 0;
  int cameraX = 0;  // map pixels: the point shown at the centre of the screen
  int cameraY = 0;
  int tileWidth = 16;  // pixels, of the tileset
  int tileHeight = 16;
  int widthInTiles = 0;  // the map's size that the view stops at (MapRunState)
  int heightInTiles = 0;
  bool repeating = false;  // the map wraps around at its edges

  int HalfWidth() const { return screenWidth / 2; }
  int HalfHeight() const { return screenHeight / 2; }
};

// Where a map x or y is on the screen, and back, for a map drawn without scale factors,
// parallax or repetition: the screen follows the camera except where that would show space
// beyond the map's edges, and a map no larger than the screen stays at its top-left corner.
// Results beyond the range of int are held at its ends.
int MapToScreenX(const MapView& view, int x);
int MapToScreenY(const MapView& view, int y);
int ScreenToMapX(const MapView& view, int x);
int ScreenToMapY(const MapView& view, int y);
