#pragma once
// Which picture every tile of an open map shows now, and the step that moves animated tiles
// along their chains once per update.
#include <vector>

#include "map/tileset.h"

struct TileAnimationState {
  int tileShown;   // the tile whose picture is drawn wherever this tile's index stands
  int framesLeft;  // updates still to go before the chain moves on
  int next;        // the tile shown after the current one
};

class TileAnimations {
public:
  // One state per tile of the tileset: every tile shows itself for its delay, then its next
  // tile.
  void Reset(const Tileset& tileset);
  // Gives the tiles appended since the states were made the same starting state.
  void AddAppendedTiles(const Tileset& tileset);

  // One update. Every tile whose own animated flag is set counts down; once its count falls
  // below 0 it shows its next tile, with that tile's delay and next link, if the next index
  // is a tile of the tileset, and else tries again at the next update. A tile with delay d is
  // thus shown for d + 1 updates. Tiles appended since get their state first.
  void Advance(const Tileset& tileset);

  // The tile whose picture stands wherever the layers hold `tile`, a tile of the tileset. A
  // tile appended since the states were made shows itself.
  int GetTileShown(int tile) const {
    return tile < static_cast<int>(states.size()) ? states[tile].tileShown : tile;
  }
  // The states in tile order; tiles beyond them show themselves.
  const std::vector<TileAnimationState>& GetStates() const { return states; }

private:
  std::vector<TileAnimationState> states;  // in tile order
};
