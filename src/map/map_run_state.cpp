/*
 * Keeps one state per layer and per tile for an open map. Opening rebuilds them, and each update
 * first extends them to cover appended layers and tiles, then steps them.
 */
#include "map/map_run_state.h"

#include <algorithm>
#include <cassert>

void MapRunState::Open(const MapData& map) {
  tiles.Reset(map.tileset);
  layers.assign(map.layers.size(), LayerState());
  widthInTiles = 0;
  heightInTiles = 0;
  for (const MapLayer& layer : map.layers) {
    if (!layer.IsParallax()) {
      widthInTiles = std::max(widthInTiles, layer.GetWidth());
      heightInTiles = std::max(heightInTiles, layer.GetHeight());
    }
  }
}

void MapRunState::Advance(const MapData& map) {
  AddAppendedLayers(map);
  for (LayerState& layer : layers) {
    layer.CountFrame();
  }
  tiles.Advance(map.tileset);
}

LayerState& MapRunState::GetLayerState(int layer) {
  assert(layer >= 0);
  if (layer >= static_cast<int>(layers.size())) {
    // Growing may move the vector, so a reference obtained earlier must not be kept across this
    // call.
    layers.resize(size_t(layer) + 1);
  }
  return layers[layer];
}

void MapRunState::AddAppendedLayers(const MapData& map) {
  if (layers.size() < map.layers.size()) {
    layers.resize(map.layers.size());
  }
}
