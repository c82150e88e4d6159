#pragma once
// Where the tiles of one layer go on the screen for one frame. The work is bounded by what
// the screen shows (at most screen / tile size + 2 columns and rows), never by the size of
// the map, and the tiles are handed to a sink as they are found, so nothing is built per
// frame.
#include <cstdint>

#include "map/layer_state.h"
#include "map/map_layer.h"
#include "map/map_view.h"
#include "map/quad.h"
#include "map/tile_animation.h"

// The shift of a layer against the camera that the persons standing on it are drawn with.
struct LayerOffsets {
  int64_t x = 0;
  int64_t y = 0;
};

// The placement of one layer along one axis, in screen pixels and layer cells.
struct LayerAxis {
  int64_t tileSize = 0;       // the tile width or height times the layer's scale factor
  int64_t offset = 0;         // shift against the camera (LayerOffsets)
  int64_t shift = 0;          // parallax and auto-scrolling shift; 0 on other layers
  int64_t origin = 0;         // layer pixel at the screen's first pixel, never negative
  int64_t firstCell = 0;      // column or row of the first tile drawn, not wrapped to the layer
  int64_t firstPosition = 0;  // screen position of that tile, in -(tile size - 1)..0
  int64_t count = 0;          // columns or rows drawn
};

struct LayerGeometry {
  LayerAxis x;
  LayerAxis y;
  // False when the layer has no place to draw its tiles: a scaled tile size below 1 pixel
  // (the scale factors are too small), a layer without cells, or an angle that is not a
  // number. The offsets are still valid then and the positions and counts are 0.
  bool drawable = false;
};

// The geometry of a visible layer.
LayerGeometry ComputeLayerGeometry(const MapView& view, const MapLayer& layer,
                                   const LayerState& state);

// Receives the tiles of a layer in drawing order: row by row from the top, left to right.
// `tile` is always a tile of the tileset, the one whose picture is shown (animation
// included); `masked` is true when the layer's mask is not opaque white, so the picture is
// blended with it. A sink only draws: it must not change the layer, the tileset or the
// animation states while it receives a layer's tiles.
class ITileSink {
public:
  virtual ~ITileSink() = default;
  // The picture at its own size with its top-left corner at (x, y).
  virtual void BlitTile(int tile, int x, int y, bool masked) = 0;
  // The picture stretched onto four corners.
  virtual void TransformBlitTile(int tile, const Quad& corners, bool masked) = 0;
};

// Hands every tile of a visible layer that can appear on the screen to the sink. A layer whose
// mask is fully transparent hands over nothing; so do cells whose index is not a tile of the
// `tileCount` tiles. An unscaled, unrotated layer gives plain blits.
void ForEachVisibleTile(const MapView& view, const MapLayer& layer, const LayerState& state,
                        const LayerGeometry& geometry, const TileAnimations& animations,
                        int tileCount, ITileSink& sink);

// Draws one layer: computes its geometry, hands its tiles to the sink and returns the
// offsets for its persons. A layer that is not visible draws nothing and keeps the offsets of
// the layer below (`below`; 0 and 0 under the first layer).
LayerOffsets DrawLayer(const MapView& view, const MapLayer& layer, const LayerState& state,
                       const TileAnimations& animations, int tileCount, LayerOffsets below,
                       ITileSink& sink);
