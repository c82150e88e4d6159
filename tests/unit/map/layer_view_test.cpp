// Where the tiles of a layer go on the screen: the geometry of the view (edges, parallax,
// auto-scrolling, repetition, scale factors, cameras far outside) and the tiles handed to the
// sink. The expected values are worked out by hand from the drawing rules.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "map/layer_view.h"

namespace {

// The tests fill this by position, so {20, 15} is a layer with parallax off, and the tables below
// depend on the order of the fields.
struct LayerSpec {
  int width, height;
  bool parallax = false;
  float parallaxX = 1.0f, parallaxY = 1.0f;
  float scrollingX = 0.0f, scrollingY = 0.0f;
};

// A layer whose cell at column c and row r holds tile c + r x width.
MapLayer MakeLayer(const LayerSpec& spec) {
  // Resize() has to come before the cells are written through GetTiles(). As each tile number is
  // its cell's index, a test can work back from a drawn tile to its column and row.
  MapLayer layer;
  layer.Resize(spec.width, spec.height);
  for (int i = 0; i < spec.width * spec.height; ++i) {
    layer.GetTiles()[i] = i;
  }
  layer.SetParallax(spec.parallax);
  layer.SetParallaxFactors(spec.parallaxX, spec.parallaxY);
  layer.SetScrolling(spec.scrollingX, spec.scrollingY);
  return layer;
}

// A 320 x 240 screen over a map of 16 x 16 tiles.
MapView View(int widthInTiles, int heightInTiles, int cameraX, int cameraY,
             bool repeating = false) {
  // Half the screen, 160 x 120, lies between the camera and the top-left corner of the view, which
  // is why these two numbers recur in the expected values.
  MapView view;
  view.screenWidth = 320;
  view.screenHeight = 240;
  view.widthInTiles = widthInTiles;
  view.heightInTiles = heightInTiles;
  view.cameraX = cameraX;
  view.cameraY = cameraY;
  view.repeating = repeating;
  return view;
}

LayerState Scaled(double x, double y) {
  LayerState state;
  state.scaleFactorX = x;
  state.scaleFactorY = y;
  return state;
}

// The frame counter is what moves a scrolling layer: speed 1.0 and 200 frames give a shift of 200
// pixels.
LayerState Counted(int frames) {
  LayerState state;
  state.frameCounter = frames;
  return state;
}

// Expected values of one axis, by position: the size of a tile on the screen, the offset for
// persons, the shift from parallax and scrolling, the origin in the layer's pixels, then the first
// cell, where it goes on the screen and how many cells are drawn. They are 64-bit because 160 -
// INT_MIN does not fit in an int.
struct AxisExpect {
  int64_t tileSize, offset, shift, origin, firstCell, firstPosition, count;
};

void ExpectAxis(const LayerAxis& axis, const AxisExpect& expect) {
  EXPECT_EQ(axis.tileSize, expect.tileSize);
  EXPECT_EQ(axis.offset, expect.offset);
  EXPECT_EQ(axis.shift, expect.shift);
  EXPECT_EQ(axis.origin, expect.origin);
  EXPECT_EQ(axis.firstCell, expect.firstCell);
  EXPECT_EQ(axis.firstPosition, expect.firstPosition);
  EXPECT_EQ(axis.count, expect.count);
}

// Between the stops, the origin is the camera less half the screen. For camera 300 that is 300 -
// 160 = 140, which is cell 8 with 12 pixels over, so this cell starts at -12. The count is 320 /
// 16 + 2 = 22, two more than fit, which covers cells cut at either edge. Without parallax or
// repetition, an axis on which the map does not exceed the screen starts at 0 and counts the
// layer's own cells.
TEST(LayerGeometry, EdgesParallaxScrollingRepetitionAndScale) {
  struct Case {
    const char* name;
    MapView view;
    LayerSpec layer;
    LayerState state;
    AxisExpect x, y;
  };
  const LayerSpec plain20 = {20, 15};
  // The map is 640 pixels wide, so the camera's stops are at 160 and 640 - 160 = 480. Past them
  // the origin stays at 0 or 320 and the offset takes up the rest: camera 600 gives 480 - 600 =
  // -120.
  const LayerSpec plain40 = {40, 15};
  // Half of the origin 140 is taken away as shift, leaving 70: cell 4 with 6 pixels over. On the y
  // axis the factor is 1, yet the count is 17 rather than 15, since a parallax layer is counted to
  // fill the screen.
  const LayerSpec half = {40, 15, true, 0.5f, 1.0f};
  // The shift is subtracted from the origin: one update gives 140 - 1 = 139. After 200 updates the
  // result is -60, and adding the layer's 640 pixels gives 580, cell 36 with 4 pixels over.
  const LayerSpec scrolling = {40, 15, true, 1.0f, 1.0f, 1.0f, 0.0f};
  // The layer is 480 x 320 pixels. Camera 0 gives 0 - 160 = -160, raised by 480 to 320; camera
  // -1000 gives -1160, raised three times to 280. A large positive origin is not reduced: 5000 -
  // 120 = 4880 names row 305 of a layer with 20 rows.
  const LayerSpec repeating = {30, 20};
  // Scale factors change the tile size first, and the rest follows in scaled pixels: at 2.0 a tile
  // has 32 pixels, camera 320 gives origin 160, which is cell 5, and 320 / 32 + 2 = 12 columns. At
  // 0.5 the map is 160 x 120, smaller than the screen, and is drawn from the top-left with the
  // offset 160 - 77 = 83.
  const Case cases[] = {
      {"20 x 15 map on 320 x 240, camera at (0, 0)", View(20, 15, 0, 0), plain20, {},
       {16, 160, 0, 0, 0, 0, 20}, {16, 120, 0, 0, 0, 0, 15}},
      {"a map smaller than the screen is drawn from the top-left whatever the camera",
       View(10, 5, 1000, -500), {10, 5}, {},
       {16, -840, 0, 0, 0, 0, 10}, {16, 620, 0, 0, 0, 0, 5}},
      {"a wider map with the camera inside", View(40, 15, 300, 0), plain40, {},
       {16, 0, 0, 140, 8, -12, 22}, {16, 120, 0, 0, 0, 0, 15}},
      {"the camera at the right stop", View(40, 15, 480, 0), plain40, {},
       {16, 0, 0, 320, 20, 0, 22}, {16, 120, 0, 0, 0, 0, 15}},
      {"the camera past the right stop: the view stays", View(40, 15, 600, 0), plain40, {},
       {16, -120, 0, 320, 20, 0, 22}, {16, 120, 0, 0, 0, 0, 15}},
      {"the camera far outside on the right", View(40, 15, INT_MAX, 0), plain40, {},
       {16, 480 - int64_t(INT_MAX), 0, 320, 20, 0, 22}, {16, 120, 0, 0, 0, 0, 15}},
      {"the camera far outside on the left and above", View(40, 30, INT_MIN, INT_MIN), {40, 30}, {},
       {16, 160 - int64_t(INT_MIN), 0, 0, 0, 0, 22}, {16, 120 - int64_t(INT_MIN), 0, 0, 0, 0, 17}},
      {"a layer narrower than the map keeps the map's edges", View(40, 15, 300, 0), {10, 15}, {},
       {16, 0, 0, 140, 8, -12, 10}, {16, 120, 0, 0, 0, 0, 15}},
      {"parallax 0.5, camera at 300", View(40, 15, 300, 0), half, {},
       {16, 0, 70, 70, 4, -6, 22}, {16, 120, 0, 0, 0, 0, 17}},
      {"parallax 0.5, camera at 302: half the camera's move", View(40, 15, 302, 0), half, {},
       {16, 0, 71, 71, 4, -7, 22}, {16, 120, 0, 0, 0, 0, 17}},
      {"scrolling 1.0 before any update", View(40, 15, 300, 0), scrolling, Counted(0),
       {16, 0, 0, 140, 8, -12, 22}, {16, 120, 0, 0, 0, 0, 17}},
      {"scrolling 1.0 after one update", View(40, 15, 300, 0), scrolling, Counted(1),
       {16, 0, 1, 139, 8, -11, 22}, {16, 120, 0, 0, 0, 0, 17}},
      {"scrolling 1.0 after 200 updates wraps into the layer", View(40, 15, 300, 0), scrolling,
       Counted(200), {16, 0, 200, 580, 36, -4, 22}, {16, 120, 0, 0, 0, 0, 17}},
      {"a repeating map, camera at (0, 0)", View(30, 20, 0, 0, true), repeating, {},
       {16, 0, 0, 320, 20, 0, 22}, {16, 0, 0, 200, 12, -8, 17}},
      {"a repeating map, camera at (-1000, 5000)", View(30, 20, -1000, 5000, true), repeating, {},
       {16, 0, 0, 280, 17, -8, 22}, {16, 0, 0, 4880, 305, 0, 17}},
      {"a repeating map, camera far outside on the left", View(30, 20, INT_MIN, 0, true),
       repeating, {}, {16, 0, 0, 192, 12, 0, 22}, {16, 0, 0, 200, 12, -8, 17}},
      {"scale 2.0", View(20, 15, 320, 240), plain20, Scaled(2.0, 2.0),
       {32, 0, 0, 160, 5, 0, 12}, {32, 0, 0, 120, 3, -24, 9}},
      {"scale 0.5 makes the map smaller than the screen", View(20, 15, 77, 33), plain20,
       Scaled(0.5, 0.5), {8, 83, 0, 0, 0, 0, 20}, {8, 87, 0, 0, 0, 0, 15}},
      {"a huge scale factor holds the tile width at the largest int", View(20, 15, 0, 0),
       plain20, Scaled(1e300, 1.0), {INT_MAX, 160, 0, 0, 0, 0, 2}, {16, 120, 0, 0, 0, 0, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LayerGeometry geometry = ComputeLayerGeometry(c.view, MakeLayer(c.layer), c.state);
    EXPECT_TRUE(geometry.drawable);
    ExpectAxis(geometry.x, c.x);
    ExpectAxis(geometry.y, c.y);
  }
}

// A layer that cannot be drawn still has to give offsets for its persons. Camera x 300 lies
// between the stops 160 and 480, so the offset is 0; camera y 100 is above the stop at 120,
// leaving 20. A map without width on the screen has no such range, and x becomes 160 - 300 = -140.
TEST(LayerGeometry, LayersWithoutAPlaceForTheirTilesKeepTheirOffsets) {
  struct Case {
    const char* name;
    LayerSpec layer;
    LayerState state;
    int64_t offsetX, offsetY;
  };
  LayerState turnedByNaN;
  turnedByNaN.angle = std::nan("");
  const Case cases[] = {
      // 16 x 0.05 = 0.8 truncates to 0: the map has no width on the screen.
      {"scale factors too small for one pixel", {20, 15}, Scaled(0.05, 1.0), 160 - 300, 120 - 100},
      {"scale factor not a number", {20, 15}, Scaled(1.0, std::nan("")), 0, 120 - 100},
      {"an angle that is not a number", {20, 15}, turnedByNaN, 0, 120 - 100},
      {"a layer without cells", {0, 0}, {}, 0, 120 - 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LayerGeometry geometry =
        ComputeLayerGeometry(View(40, 30, 300, 100), MakeLayer(c.layer), c.state);
    EXPECT_FALSE(geometry.drawable);
    EXPECT_EQ(geometry.x.offset, c.offsetX);
    EXPECT_EQ(geometry.y.offset, c.offsetY);
    EXPECT_EQ(geometry.x.count, 0);
    EXPECT_EQ(geometry.y.count, 0);
  }
}

// Only limits are tested here: an origin not below 0, full counts and a first cell that reaches
// the screen's edge. Converting a NaN or an out-of-range floating value to an integer is undefined
// in C++, so such factors have to be dealt with before the conversion.
TEST(LayerGeometry, HugeFactorsAndFrameCountsStillPlaceTheOriginInsideTheLayer) {
  struct Case {
    const char* name;
    LayerSpec layer;
    int cameraX;
    int frames;
  };
  const Case cases[] = {
      {"the largest scrolling speed after 2^31 - 1 updates",
       {40, 15, true, 1.0f, 1.0f, FLT_MAX, -FLT_MAX},
       300, INT_MAX},
      {"the largest parallax factor at the far right", {40, 15, true, FLT_MAX, -FLT_MAX},
       INT_MAX, 0},
      {"infinite factors", {40, 15, true, INFINITY, -INFINITY, -INFINITY, INFINITY}, INT_MIN, 7},
      {"parallax factors that are not numbers", {40, 15, true, NAN, NAN, NAN, NAN}, 300, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LayerGeometry geometry =
        ComputeLayerGeometry(View(40, 15, c.cameraX, 0), MakeLayer(c.layer), Counted(c.frames));
    ASSERT_TRUE(geometry.drawable);
    EXPECT_GE(geometry.x.origin, 0);
    EXPECT_GE(geometry.y.origin, 0);
    EXPECT_EQ(geometry.x.count, 22);
    EXPECT_EQ(geometry.y.count, 17);
    // The first cell has to cover pixel 0: at -16 it would lie wholly off the screen, and above 0
    // it would leave a gap.
    EXPECT_GT(geometry.x.firstPosition, -16);
    EXPECT_LE(geometry.x.firstPosition, 0);
  }
}

// One tile handed to the sink.
struct Placed {
  int tile;
  bool plain;  // a plain blit at (x, y); else a transformed blit onto `corners`
  int x, y;
  Quad corners;
  bool masked;
};

// Appends each call in the order it comes, so an index into placed is the drawing order. Draws
// that share one sink add up in the list.
class RecordingSink : public ITileSink {
public:
  void BlitTile(int tile, int x, int y, bool masked) override {
    placed.push_back({tile, true, x, y, {}, masked});
  }
  void TransformBlitTile(int tile, const Quad& corners, bool masked) override {
    placed.push_back({tile, false, 0, 0, corners, masked});
  }
  std::vector<Placed> placed;
};

std::vector<Placed> Draw(const MapView& view, const MapLayer& layer, const LayerState& state,
                         const TileAnimations& animations = TileAnimations()) {
  RecordingSink sink;
  // MakeLayer() numbers its tiles up to the cell count less one, so with this tile count each of
  // them exists and none is skipped.
  const int tileCount = layer.GetWidth() * layer.GetHeight();
  DrawLayer(view, layer, state, animations, tileCount, LayerOffsets(), sink);
  return sink.placed;
}

void ExpectBlit(const Placed& placed, int tile, int x, int y) {
  EXPECT_TRUE(placed.plain);
  EXPECT_EQ(placed.tile, tile);
  EXPECT_EQ(placed.x, x);
  EXPECT_EQ(placed.y, y);
}

// For a tile that is not turned, the corners run top-left, top-right, bottom-right, bottom-left.
void ExpectCorners(const Placed& placed, int tile, const Quad& corners) {
  EXPECT_FALSE(placed.plain);
  EXPECT_EQ(placed.tile, tile);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(placed.corners.x[i], corners.x[i]) << "corner " << i;
    EXPECT_EQ(placed.corners.y[i], corners.y[i]) << "corner " << i;
  }
}

TEST(LayerTiles, AnUnscaledLayerIsBlittedRowByRowFromTheFirstVisibleCell) {
  struct Case {
    const char* name;
    MapView view;
    LayerSpec layer;
    size_t count;
    // Three tiles: index in drawing order, tile, position.
    struct {
      // The index is the drawn row times the columns drawn, plus the drawn column. In the
      // repeating case 8 x 22 + 21 is drawn row 8, column 21: the layer's row (12 + 8) % 20 = 0
      // and column (20 + 21) % 30 = 11, at x = 21 x 16 = 336 and y = -8 + 8 x 16 = 120.
      size_t index;
      int tile, x, y;
    } samples[3];
  };
  const Case cases[] = {
      {"20 x 15 map, camera at (0, 0)", View(20, 15, 0, 0), {20, 15}, 300,
       {{0, 0, 0, 0}, {43, 43, 48, 32}, {299, 299, 304, 224}}},
      {"a wider map, camera inside", View(40, 15, 300, 0), {40, 15}, 22 * 15,
       {{0, 8, -12, 0}, {1, 9, 4, 0}, {22, 48, -12, 16}}},
      // Columns 20..29 and then 0..11, rows 12..19 and then 0..8.
      {"a repeating map wraps its cells", View(30, 20, 0, 0, true), {30, 20}, 22 * 17,
       {{0, 12 * 30 + 20, 0, -8}, {10, 12 * 30, 160, -8}, {8 * 22 + 21, 0 * 30 + 11, 336, 120}}},
      {"a map of 2 x 2 cells repeats over the whole screen", View(2, 2, 5, 7, true), {2, 2},
       22 * 17,
       {{0, 0, 0, 0}, {1, 1, 16, 0}, {22, 2, 0, 16}}},
      {"a layer narrower than the map repeats its cells", View(40, 15, 300, 0), {10, 15}, 10 * 15,
       {{0, 8, -12, 0}, {2, 0, 20, 0}, {9, 7, 132, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Placed> placed = Draw(c.view, MakeLayer(c.layer), LayerState());
    ASSERT_EQ(placed.size(), c.count);
    for (const auto& sample : c.samples) {
      SCOPED_TRACE(sample.index);
      ExpectBlit(placed[sample.index], sample.tile, sample.x, sample.y);
      EXPECT_FALSE(placed[sample.index].masked);
    }
  }
}

TEST(LayerTiles, UnscaledTilesAgreeWithMapToScreen) {
  const MapLayer layer = MakeLayer({40, 30});
  // The values include the horizontal stops 160 and 480 with close neighbours, and cameras outside
  // the map.
  for (const int camera : {-100, 0, 100, 159, 160, 300, 479, 480, 481, 1000}) {
    SCOPED_TRACE(camera);
    const MapView view = View(40, 30, camera, camera);
    const std::vector<Placed> placed = Draw(view, layer, LayerState());
    ASSERT_FALSE(placed.empty());
    const int column = placed[0].tile % 40, row = placed[0].tile / 40;
    EXPECT_EQ(placed[0].x, MapToScreenX(view, column * 16));
    EXPECT_EQ(placed[0].y, MapToScreenY(view, row * 16));
  }
}

TEST(LayerTiles, ScaledLayersAreDrawnOntoTheCornersOfTheirScaledTiles) {
  const std::vector<Placed> placed =
      Draw(View(20, 15, 320, 240), MakeLayer({20, 15}), Scaled(2.0, 2.0));
  ASSERT_EQ(placed.size(), 12u * 9u);
  // The camera puts cell (5, 3) first, with 24 of its 32 pixels above the screen. Index 13 is one
  // row of 12 and one column further: cell (6, 4).
  ExpectCorners(placed[0], 3 * 20 + 5, {{0, 32, 32, 0}, {-24, -24, 8, 8}});
  ExpectCorners(placed[13], 4 * 20 + 6, {{32, 64, 64, 32}, {8, 8, 40, 40}});
  // A factor a little above 1 keeps the tile size but is still a transformed blit.
  const std::vector<Placed> nearlyOne =
      Draw(View(20, 15, 0, 0), MakeLayer({20, 15}), Scaled(1.01, 1.0));
  ExpectCorners(nearlyOne[1], 1, {{16, 32, 32, 16}, {0, 0, 16, 16}});
}

TEST(LayerTiles, HugeTilesHoldTheirCornersInsideTheRangeOfInt) {
  const std::vector<Placed> placed =
      Draw(View(20, 15, 0, 0), MakeLayer({20, 15}), Scaled(1e300, 1.0));
  ASSERT_EQ(placed.size(), 2u * 15u);
  ExpectCorners(placed[0], 0, {{0, INT_MAX, INT_MAX, 0}, {0, 0, 16, 16}});
  // The second column already starts at INT_MAX and its right edge would be twice that, so both
  // edges are held and the tile has no width.
  ExpectCorners(placed[1], 1, {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 16, 16}});
}

TEST(LayerTiles, RotatedLayersPlaceTilesByTheirPlaceInTheGrid) {
  // A 64 x 64 screen over a 4 x 4 map: 4 columns and 4 rows, turned by 0.5 radians.
  MapView view;
  view.screenWidth = view.screenHeight = 64;
  view.widthInTiles = view.heightInTiles = 4;
  LayerState state;
  state.angle = 0.5;
  const std::vector<Placed> placed = Draw(view, MakeLayer({4, 4}), state);
  ASSERT_EQ(placed.size(), 16u);
  // Cell (0, 0): I = J = 16; t = 2.64, so the rectangle's top-left corner is
  // (32 + 16 cos t + 16 sin t, 32 + 16 cos t - 16 sin t) = (25.664, 10.278), turned by -2.64.
  ExpectCorners(placed[0], 0, {{36, 22, 30, 44}, {29, 21, 7, 15}});
  // Cell (3, 0): I = -32, J = 16: top-left (67.751, 33.357).
  ExpectCorners(placed[3], 3, {{78, 64, 72, 86}, {52, 44, 30, 38}});
  // Cell (1, 2): I = 0, J = -16: top-left (24.307, 46.029).
  ExpectCorners(placed[9], 9, {{35, 21, 29, 43}, {64, 57, 43, 50}});

  // The 20 x 15 map on 320 x 240: 20 columns and 15 rows. These corners move by a pixel if
  // either constant is taken as pi instead.
  const std::vector<Placed> large = Draw(View(20, 15, 0, 0), MakeLayer({20, 15}), state);
  // All 300 cells reach the sink although some now lie off the screen: the last one, in row 14 and
  // column 19, has its corners between y 299 and 321 on a screen of 240.
  ASSERT_EQ(large.size(), 300u);
  ExpectCorners(large[280], 280, {{-12, -26, -19, -5}, {174, 167, 153, 160}});
  ExpectCorners(large[299], 299, {{253, 239, 247, 261}, {321, 313, 299, 306}});
  ExpectCorners(large[150], 150, {{181, 167, 175, 189}, {153, 145, 131, 139}});
  ExpectCorners(large[65], 65, {{141, 127, 135, 149}, {58, 51, 37, 44}});
}

TEST(LayerTiles, MasksAndVisibility) {
  const MapLayer layer = MakeLayer({20, 15});
  const MapView view = View(20, 15, 0, 0);
  struct Case {
    const char* name;
    // Alpha 254 instead of 255 is already enough for a masked draw, while alpha 0 hands no tile
    // over at all.
    RGBA mask;
    size_t count;
    bool masked;
  };
  const Case cases[] = {
      {"opaque white draws without a mask", MakeRGBA(255, 255, 255, 255), 300, false},
      {"any other colour draws masked", MakeRGBA(255, 255, 255, 254), 300, true},
      {"a coloured mask", MakeRGBA(255, 0, 0, 128), 300, true},
      {"a fully transparent mask draws nothing", MakeRGBA(255, 255, 255, 0), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayerState state;
    state.mask = c.mask;
    const std::vector<Placed> placed = Draw(view, layer, state);
    ASSERT_EQ(placed.size(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(placed[0].masked, c.masked);
    }
  }
}

TEST(LayerTiles, PersonOffsetsOfVisibleHiddenAndMaskedLayers) {
  MapLayer layer = MakeLayer({40, 30});
  const MapView view = View(40, 30, 600, 20);
  const LayerOffsets below = {11, 22};
  // One sink serves all three draws, so a tile placed by an earlier one would still be seen by the
  // last check.
  RecordingSink sink;
  const auto draw = [&](const LayerState& state) {
    return DrawLayer(view, layer, state, TileAnimations(), 1200, below, sink);
  };
  LayerState transparent;
  transparent.mask = MakeRGBA(0, 0, 0, 0);
  // Past the right stop the layer is shifted against the camera; a transparent mask still
  // gives the offsets.
  const LayerOffsets masked = draw(transparent);
  EXPECT_EQ(masked.x, 480 - 600);
  EXPECT_EQ(masked.y, 120 - 20);
  // A layer that is not visible keeps the offsets of the layer below.
  layer.SetVisible(false);
  const LayerOffsets hidden = draw(LayerState());
  EXPECT_EQ(hidden.x, 11);
  EXPECT_EQ(hidden.y, 22);
  EXPECT_TRUE(sink.placed.empty());
  // A layer too small to draw draws nothing but has offsets for its persons.
  layer.SetVisible(true);
  // 16 x 0.01 truncates to 0, so the map has no extent and the x offset is measured from half the
  // screen, giving -440, instead of from the right stop, which gave -120.
  const LayerOffsets tiny = draw(Scaled(0.01, 0.01));
  EXPECT_EQ(tiny.x, 160 - 600);
  EXPECT_EQ(tiny.y, 120 - 20);
  EXPECT_TRUE(sink.placed.empty());
}

TEST(LayerTiles, CellsShowTheirAnimationStateAndCellsNamingNoTileAreSkipped) {
  Tileset tileset(16, 16);
  tileset.AppendTiles(3);
  tileset.GetTile(1).SetAnimated(true);
  tileset.GetTile(1).SetNextTile(2);
  TileAnimations animations;
  animations.Reset(tileset);
  animations.Advance(tileset);  // tile 1 now shows tile 2

  MapLayer layer;
  layer.Resize(4, 1);
  // In turn an animated tile, no tile, one past the last of three tiles, and a plain tile. Skipped
  // cells keep their place: tile 0 in column 3 goes to 3 x 16 = 48, though it is only the second
  // call.
  const int cells[] = {1, -1, 3, 0};
  std::copy(cells, cells + 4, layer.GetTiles());
  MapView view = View(4, 1, 0, 0);
  RecordingSink sink;
  DrawLayer(view, layer, LayerState(), animations, tileset.GetNumTiles(), LayerOffsets(), sink);
  ASSERT_EQ(sink.placed.size(), 2u);
  ExpectBlit(sink.placed[0], 2, 0, 0);
  ExpectBlit(sink.placed[1], 0, 48, 0);
}

}  // namespace
