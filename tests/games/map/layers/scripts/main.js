// The drawing of layers on a 64 x 48 screen (hw = 32, hh = 24), checked pixel by pixel: the
// camera at the map's edges and inside it, a map smaller than the screen, a repeating map,
// parallax and auto-scrolling layers, scale factors, rotation, reflective layers, layer masks,
// the colour mask, layer renderers, changed tiles and layers, and animated tiles.
//
// The tiles are 16 x 16, each of one colour (maps.json); most layers hold tile
// x % 4 + 4 * (y % 3) in cell (x, y), so the screen's 4 x 3 tiles all differ. Each case opens
// its map afresh, changes what it tests, clears the screen, draws the map with RenderMap and
// compares pixels with the cells worked out by hand from the drawing rules: at screen (sx, sy)
// the layer pixel (left + sx, top + sy), where left and top come from the camera, the map's
// size and the layer's factors.
RequireSystemScript("test.js");

var COLOURS = [[255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0], [255, 0, 255],
               [0, 255, 255], [255, 255, 255], [128, 0, 0], [0, 128, 0], [0, 0, 128],
               [128, 128, 0], [128, 0, 128]];
var BLACK = "0,0,0,255", WHITE = "255,255,255,255", RED = "255,0,0,255";
var TILE_13 = "200,100,50,255", TILE_14 = "50,100,200,255";

// The colour of cell (x, y) of a layer of the tile formula.
function Cell(x, y) { return COLOURS[x % 4 + 4 * (y % 3)].concat([255]).join(","); }
function Rgba(r, g, b) { return [r, g, b, 255].join(","); }

function ScreenPixel(x, y) {
  var c = Screen.grabSurface(x, y, 1, 1).colorAt(0, 0);
  return [c.red, c.green, c.blue, c.alpha].join(",");
}

function Updates(count) {
  for (var i = 0; i < count; ++i) UpdateMapEngine();
}

function Fill(x, y, colour) {
  return "Screen.filledRectangle(" + x + ", " + y + ", 8, 8, new Color(" + colour + "))";
}

// what, map, arrange (optional), pixels [[sx, sy, colour], ...], values [[got, expected], ...]
// (optional, read after the map is drawn), after (optional, undoes what the next map keeps).
var CASES = [
  // The 8 x 6 map is 128 x 96 pixels, larger than the screen.
  {what: "the camera at the start", map: "big.rmp",
   pixels: [[0, 0, Cell(0, 0)], [15, 15, Cell(0, 0)], [16, 0, Cell(1, 0)], [20, 30, Cell(1, 1)],
            [63, 47, Cell(3, 2)]]},
  // Camera (70, 50): inside hw .. W - hw and hh .. H - hh, so left = 70 - 32 = 38 and
  // top = 50 - 24 = 26.
  {what: "the camera inside the map", map: "big.rmp",
   arrange: function() { SetCameraX(70); SetCameraY(50); },
   pixels: [[0, 0, Cell(2, 1)], [9, 5, Cell(2, 1)], [10, 6, Cell(3, 2)], [25, 20, Cell(3, 2)],
            [26, 22, Cell(4, 3)], [63, 47, Cell(6, 4)]],
   values: function() {
     return [[MapToScreenX(0, 100), 62], [MapToScreenY(0, 60), 34], [ScreenToMapX(0, 62), 100],
             [ScreenToMapY(0, 34), 60], [GetCameraX(), 70], [GetCameraY(), 50]];
   }},
  // Beyond the bottom-right edge the view stops: left = W - sw = 64, top = H - sh = 48.
  {what: "the camera beyond the bottom-right edge", map: "big.rmp",
   arrange: function() { SetCameraX(1000); SetCameraY(1000); },
   pixels: [[0, 0, Cell(4, 3)], [20, 20, Cell(5, 4)], [63, 47, Cell(7, 5)]],
   values: function() { return [[MapToScreenX(0, 127), 63], [ScreenToMapY(0, 0), 48]]; }},
  {what: "the camera beyond the top-left edge", map: "big.rmp",
   arrange: function() { SetCameraX(-40); SetCameraY(-30); },
   pixels: [[0, 0, Cell(0, 0)], [63, 47, Cell(3, 2)]],
   values: function() { return [[MapToScreenX(0, 5), 5], [ScreenToMapY(0, 5), 5]]; }},
  // 2 x 2 tiles: drawn from the top-left corner wherever the camera is; the rest stays black.
  {what: "a map smaller than the screen", map: "small.rmp",
   pixels: [[0, 0, Cell(0, 0)], [31, 31, Cell(1, 1)], [40, 10, BLACK], [10, 40, BLACK]],
   values: function() { return [[GetCameraX(), 50], [GetCameraY(), 40]]; }},
  {what: "a map smaller than the screen, the camera moved", map: "small.rmp",
   arrange: function() { SetCameraX(-100); SetCameraY(500); },
   pixels: [[0, 0, Cell(0, 0)], [31, 31, Cell(1, 1)], [40, 10, BLACK], [10, 40, BLACK]],
   values: function() { return [[MapToScreenX(0, 20), 20], [ScreenToMapY(0, 20), 20]]; }},
  // A repeating map does not stop at its edges: camera (0, 0) gives left = -32 + 128 = 96 and
  // top = -24 + 96 = 72 (row 4, starting 8 pixels above the screen); the cells wrap.
  {what: "a repeating map", map: "repeat.rmp",
   pixels: [[0, 0, Cell(6, 4)], [31, 7, Cell(7, 4)], [32, 8, Cell(0, 5)], [0, 40, Cell(6, 1)],
            [63, 47, Cell(1, 1)]]},
  // left = 200 - 32 = 168: column 10, that is 2, starting 8 pixels left of the screen.
  {what: "a repeating map, the camera moved", map: "repeat.rmp",
   arrange: function() { SetCameraX(200); },
   pixels: [[0, 0, Cell(2, 4)], [8, 0, Cell(3, 4)], [63, 47, Cell(6, 1)]]},
  {what: "a parallax layer at the start", map: "parallax.rmp",
   pixels: [[0, 0, Cell(0, 0)], [63, 47, Cell(3, 2)]]},
  // Parallax 0.5 and 2.0, camera (70, 50): sx = -trunc(38 x -0.5) = 19, so left = 38 - 19 =
  // 19, half the camera's way; sy = -trunc(26 x 1.0) = -26, so top = 26 + 26 = 52, and the
  // rows wrap at the layer's height.
  {what: "a parallax layer", map: "parallax.rmp",
   arrange: function() { SetCameraX(70); SetCameraY(50); },
   pixels: [[0, 0, Cell(1, 3)], [12, 11, Cell(1, 3)], [13, 12, Cell(2, 4)], [63, 47, Cell(5, 0)]]},
  // Scrolling 1.0 and -2.0 after 5 updates: sx = 5 and sy = -10, so left = -5 + 128 = 123
  // and top = 10.
  {what: "an auto-scrolling layer", map: "scroll.rmp",
   arrange: function() { Updates(5); },
   pixels: [[0, 0, Cell(7, 0)], [4, 5, Cell(7, 0)], [5, 6, Cell(0, 1)], [63, 47, Cell(3, 3)]]},
  // Tiles of 32 x 24: cell (x / 32, y / 24).
  {what: "scale factors 2 and 1.5", map: "big.rmp",
   arrange: function() { SetLayerScaleFactorX(0, 2); SetLayerScaleFactorY(0, 1.5); },
   pixels: [[2, 2, Cell(0, 0)], [29, 21, Cell(0, 0)], [35, 2, Cell(1, 0)], [2, 27, Cell(0, 1)],
            [60, 45, Cell(1, 1)]]},
  // Tiles of 8 x 8: the map is as large as the screen.
  {what: "scale factors 0.5", map: "big.rmp",
   arrange: function() { SetLayerScaleFactorX(0, 0.5); SetLayerScaleFactorY(0, 0.5); },
   pixels: [[3, 3, Cell(0, 0)], [12, 20, Cell(1, 2)], [60, 44, Cell(7, 5)]]},
  // Angle 3.14: t = 0, 6 columns and 5 rows, so cell (c, r) has its top-left corner at
  // (32 + (2 - c) x 16, 24 + (1.5 - r) x 16) and is not turned: screen tile (i, j) shows cell
  // (4 - i, 3 - j).
  {what: "angle 3.14", map: "big.rmp",
   arrange: function() { SetLayerAngle(0, 3.14); },
   pixels: [[8, 8, Cell(4, 3)], [40, 8, Cell(2, 3)], [24, 40, Cell(3, 1)], [56, 40, Cell(1, 1)]],
   values: function() { return [[GetLayerAngle(0), 3.14]]; }},
  // Angle 3.14 + pi / 2: t = -pi / 2, so the corner is (32 - (1.5 - r) x 16, 24 + (2 - c) x 16)
  // = (8 + 16 r, 56 - 16 c), each tile turned a quarter about its centre: the columns run up
  // the screen and the rows across, and the leftmost 8 pixels are empty.
  {what: "angle 3.14 + pi / 2", map: "big.rmp",
   arrange: function() { SetLayerAngle(0, 3.14 + Math.PI / 2); },
   pixels: [[16, 16, Cell(3, 0)], [32, 32, Cell(2, 1)], [48, 44, Cell(1, 2)], [4, 30, BLACK],
            [60, 4, Cell(4, 3)]]},
  // Without persons a reflective layer looks like any other: its first pass is transparent.
  {what: "a reflective layer", map: "big.rmp",
   arrange: function() { SetLayerReflective(0, true); },
   pixels: [[0, 0, Cell(0, 0)], [20, 30, Cell(1, 1)], [63, 47, Cell(3, 2)]],
   values: function() { return [[IsLayerReflective(0), true]]; }},
  // Mask (128, 255, 0, 255) multiplies each channel: red 255 x 128 / 255 = 128.
  {what: "an opaque mask", map: "big.rmp",
   arrange: function() { SetLayerMask(0, new Color(128, 255, 0)); },
   pixels: [[8, 8, Rgba(128, 0, 0)], [24, 8, Rgba(0, 255, 0)], [40, 8, BLACK],
            [56, 8, Rgba(128, 255, 0)], [8, 24, Rgba(128, 0, 0)]]},
  // Mask alpha 128: the weight is 255 x 128 / 255 = 128, blended over black: 255 x 128 / 255.
  {what: "a translucent mask", map: "big.rmp",
   arrange: function() { SetLayerMask(0, new Color(255, 255, 255, 128)); },
   pixels: [[8, 8, Rgba(128, 0, 0)], [56, 8, Rgba(128, 128, 0)], [40, 24, Rgba(128, 128, 128)]]},
  {what: "the white layer on top", map: "two.rmp",
   pixels: [[8, 8, WHITE], [63, 47, WHITE]]},
  {what: "a top layer with mask alpha 0", map: "two.rmp",
   arrange: function() { SetLayerMask(1, new Color(0, 0, 0, 0)); },
   pixels: [[8, 8, Cell(0, 0)], [63, 47, Cell(3, 2)]]},
  {what: "an invisible top layer", map: "two.rmp",
   arrange: function() { SetLayerVisible(1, false); },
   pixels: [[8, 8, Cell(0, 0)], [63, 47, Cell(3, 2)]],
   values: function() { return [[IsLayerVisible(1), false]]; }},
  // Blue of alpha 128 over the layers: red becomes (255 x 127 / 255, 0, 255 x 128 / 255).
  {what: "the colour mask", map: "big.rmp",
   arrange: function() { SetColorMask(new Color(0, 0, 255, 128), 0); },
   pixels: [[8, 8, Rgba(127, 0, 128)], [24, 8, Rgba(0, 127, 128)]],
   after: function() { SetColorMask(new Color(0, 0, 0, 0), 0); }},
  // A renderer draws after its layer, under the layers above it.
  {what: "layer renderers", map: "two.rmp",
   arrange: function() {
     SetLayerRenderer(0, Fill(16, 0, "4, 5, 6"));
     SetLayerRenderer(1, Fill(0, 0, "1, 2, 3"));
   },
   pixels: [[4, 4, Rgba(1, 2, 3)], [12, 12, WHITE], [20, 4, WHITE]]},
  {what: "changed tiles", map: "big.rmp",
   arrange: function() {
     SetTile(0, 0, 0, 6);
     SetTileSurface(1, new Surface(16, 16, new Color(10, 20, 30)));
     SetTileImage(2, new Surface(16, 16, new Color(40, 50, 60)).createImage());
     ReplaceTilesOnLayer(0, 3, 0);
   },
   pixels: [[8, 8, WHITE], [24, 8, Rgba(10, 20, 30)], [40, 8, Rgba(40, 50, 60)], [56, 8, RED],
            [8, 24, Cell(0, 1)]]},
  // The map keeps its size of 8 x 6 tiles: beyond the right edge the view still stops at
  // 128 - 64, where column 4 of the 2 x 1 layer is its column 0.
  {what: "a resized layer", map: "big.rmp",
   arrange: function() {
     SetLayerWidth(0, 2);
     SetLayerHeight(0, 1);
     SetCameraX(1000);
   },
   pixels: [[8, 8, Cell(0, 0)], [24, 8, Cell(1, 0)], [40, 8, BLACK], [8, 24, BLACK]],
   values: function() { return [[MapToScreenX(0, 100), 36], [GetLayerWidth(0), 2]]; }},
  // Tile 13 (delay 1, next 14) shows for 2 updates, then tile 14 (delay 0, next 13) for 1.
  {what: "an animated tile after 2 updates", map: "animated.rmp",
   arrange: function() { Updates(2); }, pixels: [[8, 8, TILE_14]]},
  {what: "an animated tile after 3 updates", map: "animated.rmp",
   arrange: function() { Updates(3); }, pixels: [[8, 8, TILE_13]]},
  // Tile 14's new delay counts from the next time the chain reaches it, after update 5: it
  // then shows for 3 updates.
  {what: "a delay changed on the way, after 7 updates", map: "animated.rmp",
   arrange: function() { Updates(2); SetTileDelay(14, 2); Updates(5); },
   pixels: [[8, 8, TILE_14]]},
  {what: "a delay changed on the way, after 8 updates", map: "animated.rmp",
   arrange: function() { Updates(2); SetTileDelay(14, 2); Updates(6); },
   pixels: [[8, 8, TILE_13]]},
  // Tile 13's new next tile counts once the chain is back at 13, after update 3.
  {what: "a next tile changed, after 2 updates", map: "animated.rmp",
   arrange: function() { SetNextAnimatedTile(13, 6); Updates(2); },
   pixels: [[8, 8, TILE_14]]},
  {what: "a next tile changed, after 5 updates", map: "animated.rmp",
   arrange: function() { SetNextAnimatedTile(13, 6); Updates(5); },
   pixels: [[8, 8, WHITE]]},
];

function RunCase(test) {
  ChangeMap(test.map);
  if (test.arrange) test.arrange();
  Screen.filledRectangle(0, 0, 64, 48, new Color(0, 0, 0));
  RenderMap();
  for (var i = 0; i < test.pixels.length; ++i) {
    var p = test.pixels[i];
    equal(ScreenPixel(p[0], p[1]), p[2], test.what + " at (" + p[0] + ", " + p[1] + ")");
  }
  var values = test.values ? test.values() : [];
  for (var j = 0; j < values.length; ++j) {
    equal(values[j][0], values[j][1], test.what + ": value " + j);
  }
  if (test.after) test.after();
}

// All in the render script of the first frame drawn, so that no frame timing matters.
function RunCases() {
  for (var i = 0; i < CASES.length; ++i) RunCase(CASES[i]);
  ExitMapEngine();
}

function game() {
  SetRenderScript("RunCases()");
  MapEngine("big.rmp", 60);
  check(!IsMapEngineRunning(), "the map engine ended");
  finish();
}
