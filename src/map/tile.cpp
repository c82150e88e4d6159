/*
 * Builds a tile's pixel buffer, filled with one colour or copied from raw bytes.
 */
#include "map/tile.h"

#include <cstring>

static_assert(sizeof(RGBA) == 4, "tile pixels are stored as RGBA quadruples");

Tile::Tile(int width, int height)
    : width(width), height(height), pixels(size_t(width) * size_t(height), MakeRGBA(0, 0, 0)) {}

Tile::Tile(int width, int height, const void* rgbaBytes)
    : width(width), height(height), pixels(size_t(width) * size_t(height)) {
  // Reads width x height x 4 bytes, 1024 for a 16 x 16 tile.
  std::memcpy(pixels.data(), rgbaBytes, pixels.size() * sizeof(RGBA));
}
