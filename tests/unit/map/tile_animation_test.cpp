// Tile animation chains and the run-time state of an open map.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "map/map_run_state.h"

namespace {

struct ChainTile {
  int delay;
  int next;
  bool animated;
};

Tileset MakeTileset(const std::vector<ChainTile>& chain) {
  Tileset tileset(2, 2);
  tileset.AppendTiles(static_cast<int>(chain.size()));
  for (size_t i = 0; i < chain.size(); ++i) {
    Tile& tile = tileset.GetTile(static_cast<int>(i));
    tile.SetDelay(chain[i].delay);
    tile.SetNextTile(chain[i].next);
    tile.SetAnimated(chain[i].animated);
  }
  return tileset;
}

// What a cell holding `tile` shows at map open and after each of `updates` updates.
std::vector<int> Shown(TileAnimations& animations, const Tileset& tileset, int tile, int updates) {
  std::vector<int> shown = {animations.GetTileShown(tile)};
  for (int i = 0; i < updates; ++i) {
    animations.Advance(tileset);
    shown.push_back(animations.GetTileShown(tile));
  }
  return shown;
}

TEST(TileAnimation, ChainsFollowTheirTilesDelaysAndNextLinks) {
  struct Case {
    const char* name;
    std::vector<ChainTile> tiles;
    int cell;
    std::vector<int> shown;  // at open, then after each update
  };
  const Case cases[] = {
      // Tile 1 (delay 2) shows for three updates, tile 2 (delay 0) for one, then tile 1 again.
      {"a cell holding the animated tile of a chain",
       {{0, 0, false}, {2, 2, true}, {0, 1, false}}, 1, {1, 1, 1, 2, 1, 1, 1, 2, 1}},
      // Only a tile's own animated flag makes it move, whatever chains pass through it.
      {"a cell holding a tile that is not animated",
       {{0, 0, false}, {2, 2, true}, {0, 1, false}}, 2, {2, 2, 2, 2, 2, 2}},
      {"a next index beyond the tile count keeps the picture",
       {{0, 5, true}, {0, 0, false}}, 0, {0, 0, 0, 0, 0}},
      {"a negative next index keeps the picture", {{1, -1, true}}, 0, {0, 0, 0, 0}},
      {"delay 0 changes at every update", {{0, 1, true}, {0, 0, false}}, 0, {0, 1, 0, 1, 0}},
      {"a tile that is its own next tile", {{1, 0, true}}, 0, {0, 0, 0, 0}},
      {"a chain of three", {{0, 1, true}, {1, 2, false}, {0, 0, false}}, 0, {0, 1, 1, 2, 0, 1}},
      {"the most negative delay moves on at the next update",
       {{INT_MIN, 1, true}, {0, 0, false}}, 0, {0, 1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tileset tileset = MakeTileset(c.tiles);
    TileAnimations animations;
    animations.Reset(tileset);
    EXPECT_EQ(Shown(animations, tileset, c.cell, static_cast<int>(c.shown.size()) - 1), c.shown);
  }
}

TEST(TileAnimation, DelayAndNextChangesTakeEffectWhenTheChainReachesTheTile) {
  Tileset tileset = MakeTileset({{0, 1, true}, {3, 0, false}, {0, 0, false}});
  TileAnimations animations;
  animations.Reset(tileset);
  // Tile 0 is on screen with delay 0 already taken: its new delay waits for the next round.
  tileset.GetTile(0).SetDelay(1);
  // Tile 1 is reached at the first update, so its new delay counts from there.
  tileset.GetTile(1).SetDelay(0);
  EXPECT_EQ(Shown(animations, tileset, 0, 5), (std::vector<int>{0, 1, 0, 0, 1, 0}));
  // A link changed while tile 0 is shown is only read when the chain comes back to tile 0.
  tileset.GetTile(0).SetNextTile(2);
  EXPECT_EQ(Shown(animations, tileset, 0, 5), (std::vector<int>{0, 0, 1, 0, 0, 2}));
}

TEST(TileAnimation, AChainStuckOnAMissingTileMovesOnOnceTheTileIsAppended) {
  Tileset tileset = MakeTileset({{0, 2, true}, {0, 0, false}});
  TileAnimations animations;
  animations.Reset(tileset);
  EXPECT_EQ(Shown(animations, tileset, 0, 100).back(), 0);
  ASSERT_TRUE(tileset.AppendTiles(1));
  // The appended tile 2 has delay 0 and next 0 but is not animated itself.
  EXPECT_EQ(Shown(animations, tileset, 0, 1), (std::vector<int>{0, 2}));
  EXPECT_EQ(animations.GetTileShown(2), 2);
}

TEST(TileAnimation, TilesAppendedLaterShowThemselves) {
  Tileset tileset = MakeTileset({{0, 0, false}});
  TileAnimations animations;
  animations.Reset(tileset);
  ASSERT_TRUE(tileset.AppendTiles(3));
  EXPECT_EQ(animations.GetTileShown(3), 3);
  animations.Advance(tileset);
  EXPECT_EQ(animations.GetTileShown(1), 1);
  EXPECT_EQ(animations.GetTileShown(3), 3);
}

MapLayer Layer(int width, int height, bool parallax) {
  MapLayer layer;
  layer.Resize(width, height);
  layer.SetParallax(parallax);
  return layer;
}

TEST(MapRunState, TheMapSizeIsTheLargestAmongLayersThatAreNotParallax) {
  struct Case {
    std::vector<MapLayer> layers;
    int width, height;
  };
  const Case cases[] = {
      {{Layer(10, 5, false), Layer(40, 30, true), Layer(7, 9, false)}, 10, 9},
      {{Layer(3, 4, false)}, 3, 4},
      {{Layer(3, 4, true)}, 0, 0},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    MapData map;
    map.layers = c.layers;
    MapRunState state;
    state.Open(map);
    EXPECT_EQ(state.GetWidthInTiles(), c.width);
    EXPECT_EQ(state.GetHeightInTiles(), c.height);
  }
}

void ExpectOpeningState(const LayerState& state, int frames) {
  EXPECT_EQ(state.frameCounter, frames);
  EXPECT_EQ(state.mask, MakeRGBA(255, 255, 255, 255));
  EXPECT_EQ(state.angle, 0.0);
  EXPECT_EQ(state.scaleFactorX, 1.0);
  EXPECT_EQ(state.scaleFactorY, 1.0);
}

TEST(MapRunState, LayersCountUpdatesAndLayersAppendedLaterStartLikeTheOthers) {
  MapData map;
  map.tileset = MakeTileset({{0, 1, true}, {0, 0, false}});
  map.layers = {Layer(2, 2, false), Layer(2, 2, false)};
  MapRunState state;
  state.Open(map);
  ExpectOpeningState(state.GetLayerState(1), 0);
  state.GetLayerState(0).angle = 1.0;
  state.Advance(map);
  state.Advance(map);
  EXPECT_EQ(state.GetLayerState(0).frameCounter, 2);
  EXPECT_EQ(state.GetLayerState(0).angle, 1.0);
  EXPECT_EQ(state.GetTileAnimations().GetTileShown(0), 0);

  map.layers.push_back(Layer(3, 3, false));
  ExpectOpeningState(state.GetLayerState(2), 0);
  map.layers.push_back(Layer(3, 3, false));
  state.Advance(map);
  ExpectOpeningState(state.GetLayerState(3), 1);
  EXPECT_EQ(state.GetLayerState(2).frameCounter, 1);
  EXPECT_EQ(state.GetLayerState(0).frameCounter, 3);
  // Appending layers leaves the size the view stops at as it was when the map opened.
  EXPECT_EQ(state.GetWidthInTiles(), 2);
}

TEST(MapRunState, OpeningAgainStartsEverythingAfresh) {
  MapData map;
  map.tileset = MakeTileset({{0, 1, true}, {0, 0, false}});
  map.layers = {Layer(2, 2, false)};
  MapRunState state;
  state.Open(map);
  state.GetLayerState(0).scaleFactorX = 3.0;
  state.Advance(map);
  EXPECT_EQ(state.GetTileAnimations().GetTileShown(0), 1);
  state.Open(map);
  ExpectOpeningState(state.GetLayerState(0), 0);
  EXPECT_EQ(state.GetTileAnimations().GetTileShown(0), 0);
}

TEST(LayerState, TheFrameCounterWrapsInsteadOfOverflowing) {
  LayerState state;
  state.frameCounter = 2147483647;
  state.CountFrame();
  EXPECT_EQ(state.frameCounter, -2147483647 - 1);
}

}  // namespace
