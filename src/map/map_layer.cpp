/*
 * Resizes and fills the tile grid of a layer, keeping the cell count equal to width times height,
 * which the unchecked cell access relies on.
 */
#include "map/map_layer.h"

#include <algorithm>

#include "files/try_allocate.h"

bool MapLayer::Resize(int newWidth, int newHeight) {
  if (newWidth < 0 || newHeight < 0) {
    return false;
  }
  std::vector<int> grid;
  if (!TryResize(grid, size_t(newWidth) * size_t(newHeight), 0)) {
    return false;
  }
  const int keptWidth = std::min(width, newWidth);
  const int keptHeight = std::min(height, newHeight);
  for (int y = 0; y < keptHeight; ++y) {
    // Rows are copied singly because the old and new strides differ.
    const int* from = tiles.data() + size_t(y) * width;
    std::copy(from, from + keptWidth, grid.data() + size_t(y) * newWidth);
  }
  tiles = std::move(grid);
  width = newWidth;
  height = newHeight;
  return true;
}

void MapLayer::Fill(int tile) { std::fill(tiles.begin(), tiles.end(), tile); }
