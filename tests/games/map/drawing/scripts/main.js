// Maps drawn through the map engine, checked pixel by pixel from inside its render script on
// a 64 x 48 screen: tiles of 16 x 16 (8 x 8 for the embedded tileset) each of one colour.
RequireSystemScript("test.js");

var RED = "255,0,0,255", GREEN = "0,255,0,255", BLUE = "0,0,255,255", YELLOW = "255,255,0,255";
var MAGENTA = "255,0,255,255", CYAN = "0,255,255,255", WHITE = "255,255,255,255";
var BLACK = "0,0,0,255";

function ScreenPixel(x, y) {
  var c = Screen.grabSurface(x, y, 1, 1).colorAt(0, 0);
  return [c.red, c.green, c.blue, c.alpha].join(",");
}

// Expected colours at screen points: [[x, y, colour], ...].
function CheckPixels(what, points) {
  for (var i = 0; i < points.length; ++i) {
    var p = points[i];
    equal(ScreenPixel(p[0], p[1]), p[2], what + " at (" + p[0] + ", " + p[1] + ")");
  }
}

// Runs `map` until `frames` frames are drawn; onFrame(frame, updates) runs in the render
// script of each drawn frame, after the map and the colour mask.
var drawnFrames, updates, frameCheck, lastFrame;
function Render() {
  ++drawnFrames;
  frameCheck(drawnFrames, updates);
  if (drawnFrames == lastFrame) ExitMapEngine();
}
function Update() { ++updates; }
function RunMap(map, frames, onFrame) {
  drawnFrames = 0;
  updates = 0;
  lastFrame = frames;
  frameCheck = onFrame;
  SetRenderScript("Render()");
  SetUpdateScript("Update()");
  MapEngine(map, 60);
  SetRenderScript("");
  SetUpdateScript("");
}

function CheckTheGrid() {
  RunMap("grid.rmp", 4, function(frame, updated) {
    // The first pass is not drawn: its update comes first.
    equal(updated, frame, "updates before drawn frame " + frame);
    CheckPixels("grid at the start", [
        [8, 8, RED], [24, 8, GREEN], [40, 8, BLUE], [56, 8, YELLOW], [8, 24, GREEN],
        [24, 24, MAGENTA], [40, 24, YELLOW], [15, 15, RED], [16, 16, MAGENTA], [63, 0, YELLOW]]);
    // Tile 6 (cyan, delay 1) is shown for 2 updates, then tile 7 (white, delay 0) for 1; the
    // first update already counts one of tile 6's.
    var animated = updated % 3 == 2 ? WHITE : CYAN;
    CheckPixels("animated tile after " + updated + " updates", [[56, 40, animated]]);
    equal(GetCurrentMap(), "grid.rmp", "current map");
    check(IsMapEngineRunning(), "running inside");
    equal(GetMapEngineFrameRate(), 60, "frame rate");
  });
  check(!IsMapEngineRunning(), "not running after MapEngine returned");
}

function CheckTheCameraStart() {
  RunMap("centre.rmp", 1, function() {
    // The camera at (64, 48) shows map pixel (32, 24) at the top-left corner.
    CheckPixels("centred", [[0, 0, YELLOW], [0, 8, RED], [8, 8, RED], [24, 8, GREEN],
                            [0, 7, YELLOW]]);
  });
  RunMap("corner.rmp", 1, function() {
    // Beyond the bottom-right edge the view stops at the map's edge.
    CheckPixels("at the corner", [[63, 47, RED], [8, 8, YELLOW], [40, 8, GREEN], [56, 40, RED]]);
  });
  RunMap("small.rmp", 2, function(frame) {
    // A map smaller than the screen stays at the top-left corner; the rest is black.
    if (frame == 2) CheckPixels("small map", [[8, 8, RED], [24, 8, GREEN], [40, 8, BLACK], [8, 24, BLACK]]);
  });
}

function CheckScrollingAndFlags() {
  RunMap("scrolling.rmp", 3, function(frame, updated) {
    // One pixel to the right per update: screen x = updated shows the layer's pixel 0.
    CheckPixels("scrolled " + updated, [[updated - 1, 0, GREEN], [updated, 0, RED],
                                        [updated + 16, 0, GREEN]]);
  });
  RunMap("hidden.rmp", 1, function() {
    // The invisible layer draws nothing; the reflective one draws over the first.
    CheckPixels("flags", [[8, 8, BLUE], [40, 40, BLUE]]);
  });
  RunMap("embedded.rmp", 1, function() {
    CheckPixels("embedded tileset", [[0, 0, "10,20,30,255"], [8, 0, "40,50,60,255"],
                                     [8, 8, "10,20,30,255"]]);
  });
}

function CheckTheColourMask() {
  RunMap("grid.rmp", 3, function(frame) {
    if (frame == 1) SetColorMask(new Color(0, 0, 255, 255), 0);
    if (frame >= 2) CheckPixels("opaque mask", [[8, 8, BLUE], [24, 24, BLUE]]);
  });
  RunMap("grid.rmp", 1, function() {
    CheckPixels("a new run starts without a mask", [[8, 8, RED]]);
  });
}

function CheckTheMapEngineObject() {
  RunMap("grid.rmp", 3, function(frame) {
    var engine = GetMapEngine();
    check(engine !== GetMapEngine(), "a fresh object per call");
    check(engine.tileset !== undefined, "its tileset");
    if (frame == 1) {
      engine.tileset.appendTiles(1);
      engine.appendLayer(1, 1, 8);
      engine.appendLayer(4, 3, 4);
      RenderMap();
      CheckPixels("RenderMap draws the new layers", [[8, 8, BLACK], [24, 8, GREEN]]);
    }
    if (frame == 2) {
      CheckPixels("appended layers", [[8, 8, BLACK], [24, 8, GREEN], [24, 24, MAGENTA]]);
      // The map names its tileset file, so the grown tileset is saved over it.
      equal(engine.save("saved.rmp"), true, "map saved");
      equal(engine.tileset.save("colours.rts"), true, "tileset saved");
      equal(engine.tileset.save("saved.rts"), true, "tileset saved again");
    }
  });
  RunMap("saved.rmp", 1, function() {
    CheckPixels("the saved map", [[8, 8, BLACK], [24, 8, GREEN], [24, 24, MAGENTA]]);
  });
}

function game() {
  CheckTheGrid();
  CheckTheCameraStart();
  CheckScrollingAndFlags();
  CheckTheColourMask();
  CheckTheMapEngineObject();
  finish();
}
