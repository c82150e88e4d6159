#pragma once
// The run-time additions of an open map: the tile animation states, one LayerState per layer
// and the map's size in tiles that the view stops at.
#include <vector>

#include "map/layer_state.h"
#include "map/map_data.h"
#include "map/tile_animation.h"

class MapRunState {
public:
  // The state of a map that has just opened: every tile at the start of its chain, every
  // layer with a frame counter of 0, an opaque white mask, angle 0 and scale factors 1.0, and
  // the size of the map as the largest width and height among its layers that are not
  // parallax layers (0 x 0 when all are).
  void Open(const MapData& map);

  // The first step of every update: every layer's frame counter grows by one, then the tiles
  // animate. Layers and tiles appended since the map opened get their state first.
  void Advance(const MapData& map);

  // The state of a layer of the map (an index of its layer list). A layer appended since the
  // map opened starts with the same values as the layers had when it opened.
  LayerState& GetLayerState(int layer);

  const TileAnimations& GetTileAnimations() const { return tiles; }

  // The map's size in tiles, as computed when it opened; resizing or appending layers later
  // does not change it.
  int GetWidthInTiles() const { return widthInTiles; }
  int GetHeightInTiles() const { return heightInTiles; }

private:
  void AddAppendedLayers(const MapData& map);

  TileAnimations tiles;
  std::vector<LayerState> layers;
  int widthInTiles = 0;
  int heightInTiles = 0;
};
