#include "map/layer_view.h"

#include <algorithm>
#include <cmath>

#include "map/view_arithmetic.h"

namespace {

// What one axis of a layer is placed by.
struct AxisInput {
  int64_t tileSize;  // already scaled
  int mapTiles;      // the map's size, for the edges of the view
  int layerTiles;    // the layer's own size, for wrapping
  int screen;
  int camera;
  bool repeating;
  bool parallax;
  double parallaxFactor;
  double scrolling;
  int frameCounter;
};

int64_t Offset(const AxisInput& in) {
  const int64_t mapPixels = int64_t(in.mapTiles) * in.tileSize;
  const int64_t half = in.screen / 2;
  const int64_t camera = in.camera;
  if (mapPixels <= in.screen) {
    return half - camera;
  }
  if (in.repeating) {
    return 0;
  }
  if (camera < half) {
    return half - camera;
  }
  if (camera > mapPixels - half) {
    return mapPixels - half - camera;
  }
  return 0;
}

int64_t ParallaxShift(const AxisInput& in, int64_t offset) {
  if (!in.parallax) {
    return 0;
  }
  const int64_t view = int64_t(in.camera) + offset - in.screen / 2;
  return TruncateToView(in.frameCounter * in.scrolling) -
         TruncateToView(double(view) * (in.parallaxFactor - 1.0));
}

// Only a drawable axis (tile size and layer size above 0) gets positions and counts.
LayerAxis ComputeAxis(const AxisInput& in, bool drawable) {
  LayerAxis axis;
  axis.tileSize = in.tileSize;
  axis.offset = Offset(in);
  axis.shift = ParallaxShift(in, axis.offset);
  if (!drawable) {
    return axis;
  }
  // A negative origin is wrapped into the layer once instead of adding the layer's size until
  // it is not; the result is the same.
  const int64_t layerPixels = int64_t(in.layerTiles) * in.tileSize;
  int64_t origin = int64_t(in.camera) + axis.offset - in.screen / 2 - axis.shift;
  if (origin < 0) {
    origin %= layerPixels;
    if (origin < 0) {
      origin += layerPixels;
    }
  }
  axis.origin = origin;
  axis.firstCell = origin / in.tileSize;
  axis.firstPosition = -(origin % in.tileSize);
  axis.count = std::max<int64_t>(0, in.screen / in.tileSize + 2);
  if (!in.repeating && !in.parallax) {
    axis.count = std::min<int64_t>(axis.count, in.layerTiles);
  }
  return axis;
}

// Calls draw(column, row, x, y, tile) for every cell to draw that names a tile, with the tile
// its picture comes from (animation included), row by row from the top and left to right:
// column and row count from 0 at the first tile drawn, which is at (x, y) = (first x, first y),
// and x and y grow by the tile size from cell to cell. The animation states are read as they
// are when the layer starts.
template <class Draw>
void ForEachShownCell(const MapLayer& layer, const LayerGeometry& geometry,
                      const TileAnimations& animations, int tileCount, Draw draw) {
  const int width = layer.GetWidth();
  const int height = layer.GetHeight();
  const int* const grid = layer.GetTiles();
  const TileAnimationState* const states = animations.GetStates().data();
  const int stateCount = static_cast<int>(animations.GetStates().size());
  const int64_t columns = geometry.x.count, rows = geometry.y.count;
  const int firstColumn = static_cast<int>(geometry.x.firstCell % width);
  int cellRow = static_cast<int>(geometry.y.firstCell % height);
  const int64_t d = geometry.x.tileSize, e = geometry.y.tileSize;
  int64_t y = geometry.y.firstPosition;
  for (int64_t row = 0; row < rows; ++row, y += e) {
    const int* const cells = grid + size_t(cellRow) * width;
    int cellColumn = firstColumn;
    int64_t x = geometry.x.firstPosition;
    for (int64_t column = 0; column < columns; ++column, x += d) {
      const int index = cells[cellColumn];
      if (index >= 0 && index < tileCount) {
        const int tile = index < stateCount ? states[index].tileShown : index;
        if (tile >= 0 && tile < tileCount) {
          draw(column, row, x, y, tile);
        }
      }
      if (++cellColumn == width) {
        cellColumn = 0;
      }
    }
    if (++cellRow == height) {
      cellRow = 0;
    }
  }
}

// A rotated layer places each tile by its place in the grid of tiles drawn, turned about the
// screen's centre; the sub-tile scroll position is not used.
void DrawRotatedTiles(const MapView& view, const MapLayer& layer, const LayerState& state,
                      const LayerGeometry& geometry, const TileAnimations& animations,
                      int tileCount, bool masked, ITileSink& sink) {
  const double turn = 3.14 - state.angle;
  const double cosTurn = std::cos(turn), sinTurn = std::sin(turn);
  const double d = double(geometry.x.tileSize), e = double(geometry.y.tileSize);
  const double columns = double(geometry.x.count), rows = double(geometry.y.count);
  const double halfWidth = view.HalfWidth(), halfHeight = view.HalfHeight();
  const auto draw = [&](int64_t column, int64_t row, int64_t, int64_t, int tile) {
    const double columnsAfter = columns - 1 - double(column);
    const double rowsAfter = rows - 1 - double(row);
    const double i = (columnsAfter - columns * 0.5) * d;
    const double j = (rowsAfter - rows * 0.5) * e;
    const double left = halfWidth + i * cosTurn + j * sinTurn;
    const double top = halfHeight + j * cosTurn - i * sinTurn;
    sink.TransformBlitTile(tile, RotatedRectangle(left, top, d, e, state.angle - 3.14), masked);
  };
  ForEachShownCell(layer, geometry, animations, tileCount, draw);
}

}  // namespace

LayerGeometry ComputeLayerGeometry(const MapView& view, const MapLayer& layer,
                                   const LayerState& state) {
  const int64_t d = ScaledLength(view.tileWidth, state.scaleFactorX);
  const int64_t e = ScaledLength(view.tileHeight, state.scaleFactorY);
  LayerGeometry geometry;
  geometry.drawable =
      d > 0 && e > 0 && layer.GetWidth() > 0 && layer.GetHeight() > 0 && std::isfinite(state.angle);
  const AxisInput x = {d,
                       view.widthInTiles,
                       layer.GetWidth(),
                       view.screenWidth,
                       view.cameraX,
                       view.repeating,
                       layer.IsParallax(),
                       layer.GetParallaxX(),
                       layer.GetScrollingX(),
                       state.frameCounter};
  const AxisInput y = {e,
                       view.heightInTiles,
                       layer.GetHeight(),
                       view.screenHeight,
                       view.cameraY,
                       view.repeating,
                       layer.IsParallax(),
                       layer.GetParallaxY(),
                       layer.GetScrollingY(),
                       state.frameCounter};
  geometry.x = ComputeAxis(x, geometry.drawable);
  geometry.y = ComputeAxis(y, geometry.drawable);
  return geometry;
}

void ForEachVisibleTile(const MapView& view, const MapLayer& layer, const LayerState& state,
                        const LayerGeometry& geometry, const TileAnimations& animations,
                        int tileCount, ITileSink& sink) {
  if (!geometry.drawable || state.mask.alpha == 0) {
    return;
  }
  const bool masked = state.mask != MakeRGBA(255, 255, 255);
  if (state.angle != 0) {
    DrawRotatedTiles(view, layer, state, geometry, animations, tileCount, masked, sink);
    return;
  }
  if (state.scaleFactorX == 1.0 && state.scaleFactorY == 1.0) {
    const auto blit = [&](int64_t, int64_t, int64_t x, int64_t y, int tile) {
      sink.BlitTile(tile, ClampToCoordinate(x), ClampToCoordinate(y), masked);
    };
    ForEachShownCell(layer, geometry, animations, tileCount, blit);
    return;
  }
  const int64_t d = geometry.x.tileSize, e = geometry.y.tileSize;
  const auto transformBlit = [&](int64_t, int64_t, int64_t x, int64_t y, int tile) {
    sink.TransformBlitTile(tile, UprightRectangle(x, y, d, e), masked);
  };
  ForEachShownCell(layer, geometry, animations, tileCount, transformBlit);
}

LayerOffsets DrawLayer(const MapView& view, const MapLayer& layer, const LayerState& state,
                       const TileAnimations& animations, int tileCount, LayerOffsets below,
                       ITileSink& sink) {
  if (!layer.IsVisible()) {
    return below;
  }
  const LayerGeometry geometry = ComputeLayerGeometry(view, layer, state);
  ForEachVisibleTile(view, layer, state, geometry, animations, tileCount, sink);
  return {geometry.x.offset, geometry.y.offset};
}
