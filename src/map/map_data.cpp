/*
 * Checks that a map's start layer and tile indices are in range, stopping at the first bad value.
 */
#include "map/map_data.h"

#include <cstdio>

bool MapData::Validate() const {
  const int layerCount = static_cast<int>(layers.size());
  // A map without layers fails here too, as no index is below a count of 0.
  if (startLayer < 0 || startLayer >= layerCount) {
    std::printf("Invalid start layer in map... [%d]\n", startLayer);
    return false;
  }
  const int tileCount = tileset.GetNumTiles();
  for (int l = 0; l < layerCount; ++l) {
    const MapLayer& layer = layers[l];
    const int* tiles = layer.GetTiles();
    const size_t cells = size_t(layer.GetWidth()) * size_t(layer.GetHeight());
    for (size_t i = 0; i < cells; ++i) {
      if (tiles[i] < 0 || tiles[i] >= tileCount) {
        // Cells lie row by row: in a layer 10 wide, index 23 is column 3, row 2.
        const int column = static_cast<int>(i % layer.GetWidth());
        const int row = static_cast<int>(i / layer.GetWidth());
        std::printf("Invalid tile index in map layer %d at (%d, %d)... [%d]\n", l, column, row,
                    tiles[i]);
        return false;
      }
    }
  }
  return true;
}
