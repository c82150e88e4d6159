#include "map/tile_animation.h"

namespace {

TileAnimationState StartOf(const Tileset& tileset, int tile) {
  const Tile& t = tileset.GetTile(tile);
  return {tile, t.GetDelay(), t.GetNextTile()};
}

}  // namespace

void TileAnimations::Reset(const Tileset& tileset) {
  states.clear();
  AddAppendedTiles(tileset);
}

void TileAnimations::AddAppendedTiles(const Tileset& tileset) {
  const int count = tileset.GetNumTiles();
  states.reserve(count);
  for (int tile = static_cast<int>(states.size()); tile < count; ++tile) {
    states.push_back(StartOf(tileset, tile));
  }
}

void TileAnimations::Advance(const Tileset& tileset) {
  AddAppendedTiles(tileset);
  const int count = tileset.GetNumTiles();
  for (int tile = 0; tile < count; ++tile) {
    if (!tileset.GetTile(tile).IsAnimated()) {
      continue;
    }
    TileAnimationState& state = states[tile];
    // Every count below 0 behaves alike, so a chain stuck on a missing next tile (or a tile
    // with a negative delay) rests at -1 instead of counting down without end.
    state.framesLeft = state.framesLeft > 0 ? state.framesLeft - 1 : -1;
    if (state.framesLeft < 0 && state.next >= 0 && state.next < count) {
      state = StartOf(tileset, state.next);
    }
  }
}
