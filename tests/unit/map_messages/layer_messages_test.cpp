// The layer, tile and camera functions: their reports outside the map engine and inside it,
// what they give and change inside it, and the animation links of the tileset loaded last.
#include <filesystem>
#include <string>
#include <vector>

#include "map_messages/map_message_test.h"

namespace map_message_test {
namespace {

// "maps/layers.rmp": over three 16 x 16 tiles ("grass"; "water", animated, delay 2, next 2;
// "sand", delay 0, next 1), the layer "ground" of 12 x 9 cells of tile 0 with two obstruction
// segments, and "top", 2 x 2, invisible and reflective. On the 160 x 120 screen of the message
// tests the map (192 x 144 pixels) is larger than the screen.
void WriteLayersMap() {
  std::filesystem::create_directories(BaseDirectory() / "game/maps");
  MapData map;
  map.tileset = Tileset(16, 16);
  map.tileset.AppendTiles(3);
  map.tileset.GetTile(0).SetName("grass");
  Tile& water = map.tileset.GetTile(1);
  water.SetName("water");
  water.SetAnimated(true);
  water.SetDelay(2);
  water.SetNextTile(2);
  map.tileset.GetTile(2).SetName("sand");
  // sand has a link but keeps the delay 0, which lets a check below tell the stored link 1 from
  // the answer 2 that GetNextAnimatedTile gives for a tile without delay.
  map.tileset.GetTile(2).SetNextTile(1);
  MapLayer ground;
  ground.SetName("ground");
  // With this size the left edge of the view can go from 0 to 32 and its top from 0 to 24. When a
  // check below puts the camera at (100, 1000), the left edge is 100 - 80 = 20, so x 100 shows at
  // 80; the top is held at 24, so y 100 shows at 76.
  ground.Resize(12, 9);
  ground.GetObstructionMap().AddSegment({0, 0, 16, 0});
  ground.GetObstructionMap().AddSegment({16, 0, 16, 16});
  MapLayer top;
  top.SetName("top");
  // A size, flags and a segment count that differ from those of ground show whether a function
  // looks at the layer it was given.
  top.Resize(2, 2);
  top.SetVisible(false);
  top.SetReflective(true);
  // The order of these two calls gives the indices the scripts use: ground is 0, top is 1, and 2
  // is the first index out of range.
  map.layers.push_back(ground);
  map.layers.push_back(top);
  // On failure ASSERT_TRUE returns from this function, which is why the function has to return
  // void.
  ASSERT_TRUE(map.Save("maps/layers.rmp", HostFileSystem()));
}

// Inside(code) runs `code` as the update script of a run of layers.rmp; S(width, height) is a
// surface of opaque black.
const char kSetup[] =
    "function Inside(code) { SetUpdateScript(code); MapEngine('layers.rmp', 60); }\n"
    "function S(width, height) { return new Surface(width, height, new Color(0, 0, 0)); }\n";

struct InsideCase {
  const char* code;   // run inside the map engine; its strings in single quotes
  const char* error;  // the report of the code, which the map engine's carries
};

// The map file is written once, before the first test of the suite. Each run of the map engine
// loads it from there, so what one script changes in a running map does not reach the next.
class LayerMessageTest : public MapMessageTest {
protected:
  static void SetUpTestSuite() { WriteLayersMap(); }

  // Each case as the update script: the case's report, then the engine's with it.
  template <size_t N>
  static void ExpectInside(const InsideCase (&cases)[N]) {
    // The cases run one by one, since a failing update script ends the engine's run and nothing
    // after it in the same script could be tested.
    for (const InsideCase& test : cases) {
      // The code goes between double quotes, so a double quote within it would end the string
      // early. GetLayerWidth(2) becomes Inside("GetLayerWidth(2)");
      const std::string script = std::string("Inside(\"") + test.code + "\");";
      const std::string inner = Inner(test.error);
      // The failure of the update script makes MapEngine fail in its turn, and its two lines go in
      // front of the function's own report.
      const std::string message = "MapEngine() failed\nCould not execute update script\n" + inner;
      // expected holds bare pointers into script, message and inner. The three strings must stay
      // alive and unchanged until ExpectMessage returns, which they do as locals of the loop body.
      MessageCase expected{script.c_str(), message.c_str()};
      expected.printed = inner.c_str();
      ExpectMessage(expected, kSetup);
    }
  }
};

// The arguments here are right in kind and number, so what gets reported is the state of the
// engine and not a conversion. The wording changes between "was not running" and "isn't running"
// from function to function, so a text cannot be copied from one case to another without looking.
const MessageCase kOutsideCases[] = {
    {"GetNumLayers();",
     "GetNumLayers() failed\nGetNumLayers() called while map engine was not running"},
    {"GetLayerWidth(0);",
     "GetLayerWidth() failed\nGetLayerWidth() called while map engine isn't running"},
    {"GetLayerHeight(0);",
     "GetLayerHeight() failed\nGetLayerHeight() called while map engine isn't running"},
    {"SetLayerWidth(0, 1);",
     "SetLayerWidth() failed\nSetLayerWidth() called while map engine isn't running"},
    {"SetLayerHeight(0, 1);",
     "SetLayerHeight() failed\nSetLayerHeight() called while map engine isn't running"},
    {"GetLayerName(0);",
     "GetLayerName() failed\nGetLayerName() called while map engine isn't running"},
    {"IsLayerVisible(0);",
     "IsLayerVisible() failed\nIsLayerVisible() called while map engine isn't running"},
    {"SetLayerVisible(0, true);",
     "SetLayerVisible() failed\nSetLayerVisible() called while map engine isn't running"},
    {"IsLayerReflective(0);",
     "IsLayerReflective() failed\nIsLayerReflective() called while map engine isn't running"},
    {"SetLayerReflective(0, true);",
     "SetLayerReflective() failed\nSetLayerReflective() called while map engine isn't running"},
    {"SetLayerScaleFactorX(0, 1);",
     "SetLayerScaleFactorX() failed\nSetLayerScaleFactorX() called while map engine isn't running"},
    {"SetLayerScaleFactorY(0, 1);",
     "SetLayerScaleFactorY() failed\nSetLayerScaleFactorY() called while map engine isn't running"},
    {"SetLayerAngle(0, 1);",
     "SetLayerAngle() failed\nSetLayerAngle() called while map engine isn't running"},
    {"GetLayerAngle(0);",
     "GetLayerAngle() failed\nGetLayerAngle() called while map engine isn't running"},
    {"GetNumObstructionSegments(0);",
     "GetNumObstructionSegments() failed\n"
     "GetNumObstructionSegments() called while map engine was not running"},
    {"GetNumTiles();",
     "GetNumTiles() failed\nGetNumTiles() called while map engine was not running"},
    {"GetTileWidth();",
     "GetTileWidth() failed\nGetTileWidth() called while map engine was not running"},
    {"GetTileHeight();",
     "GetTileHeight() failed\nGetTileHeight() called while map engine was not running"},
    {"SetTile(0, 0, 0, 0);", "SetTile() failed\nSetTile() called while map engine isn't running"},
    {"GetTile(0, 0, 0);", "GetTile() failed\nGetTile() called while map engine isn't running"},
    {"ReplaceTilesOnLayer(0, 0, 1);",
     "ReplaceTilesOnLayer() failed\nReplaceTilesOnLayer() called while map engine isn't running"},
    {"GetTileName(0);",
     "GetTileName() failed\nGetTileName() called while map engine was not running"},
    {"GetTileImage(0);",
     "GetTileImage() failed\nGetTileImage() called while map engine was not running"},
    {"SetTileImage(0, S(16, 16).createImage());",
     "SetTileImage() failed\nSetTileImage() called while map engine was not running"},
    {"GetTileSurface(0);",
     "GetTileSurface() failed\nGetTileSurface() called while map engine was not running"},
    {"SetTileSurface(0, S(16, 16));",
     "SetTileSurface() failed\nSetTileSurface() called while map engine was not running"},
    {"GetTileDelay(0);",
     "GetTileDelay() failed\nGetTileDelay() called while map engine was not running"},
    {"SetTileDelay(0, 1);",
     "SetTileDelay() failed\nSetTileDelay() called while map engine was not running"},
    // No map has been loaded yet, so there is no tileset whose links they could show.
    {"GetNextAnimatedTile(0);", "GetNextAnimatedTile() failed\nTile index does not exist"},
    {"SetNextAnimatedTile(0, 0);", "SetNextAnimatedTile() failed\nTile index does not exist"},
    // There are no persons to attach the camera to, and so it is never attached.
    {"AttachCamera('hero');", "AttachCamera() failed\nPerson 'hero' doesn't exist", nullptr,
     kCaseFile, 1, "!IsCameraAttached()"},
    {"GetCameraPerson();", "GetCameraPerson() failed\nCamera not attached!"},
    {"SetCameraX(0);", "SetCameraX() failed\nSetCameraX() called while map engine was not running"},
    {"SetCameraY(0);", "SetCameraY() failed\nSetCameraY() called while map engine was not running"},
    {"GetCameraX();", "GetCameraX() failed\nGetCameraX() called while map engine was not running"},
    {"GetCameraY();", "GetCameraY() failed\nGetCameraY() called while map engine was not running"},
    {"MapToScreenX(0, 0);",
     "MapToScreenX() failed\nMapToScreenX() called while map engine isn't running"},
    {"MapToScreenY(0, 0);",
     "MapToScreenY() failed\nMapToScreenY() called while map engine isn't running"},
    {"ScreenToMapX(0, 0);",
     "ScreenToMapX() failed\nScreenToMapX() called while map engine isn't running"},
    {"ScreenToMapY(0, 0);",
     "ScreenToMapY() failed\nScreenToMapY() called while map engine isn't running"},
    {"SetLayerRenderer(0, '');",
     "SetLayerRenderer() failed\nSetLayerRenderer() called while map engine isn't running"},
    {"SetLayerMask(0, new Color(1, 2, 3));",
     "SetLayerMask() failed\nSetLayerMask() called while map engine isn't running"},
    {"GetLayerMask(0);",
     "GetLayerMask() failed\nGetLayerMask() called while map engine isn't running"},
};

TEST_F(LayerMessageTest, TheFunctionsOutsideTheMapEngine) { ExpectMessages(kOutsideCases, kSetup); }

// The arguments are converted before anything is checked.
const MessageCase kArgumentCases[] = {
    {"SetTile(0, 0, 0);", "SetTile called with less than 4 parameters"},
    {"ReplaceTilesOnLayer(0, 0);", "ReplaceTilesOnLayer called with less than 3 parameters"},
    {"SetLayerScaleFactorX(0, 'a');", "SetLayerScaleFactorX - Argument 1, invalid double...\n\"a\"",
     "Invalid double."},
    {"SetLayerVisible(0, {});",
     "SetLayerVisible - Argument 1, invalid boolean...\n\"[object Object]\"",
     "Invalid boolean (parameter is an object)"},
    {"SetTileImage(0, S(16, 16));",
     "SetTileImage - Argument 1, invalid Image...\n\"[object Object]\"", "Invalid image object"},
    {"SetTileSurface(0, 5);", "SetTileSurface - Argument 1, invalid Surface...\n\"5\"",
     "Invalid surface object"},
    {"SetLayerMask(0, {});", "SetLayerMask - Argument 1, invalid Color...\n\"[object Object]\"",
     "Invalid color object"},
    {"MapToScreenX(0);", "MapToScreenX called with less than 2 parameters"},
    {"AttachCamera();", "AttachCamera called with less than 1 parameters"},
};

// These run without a map engine, so SetTile(0, 0, 0) could just as well be refused for that. The
// missing parameter being reported instead is what shows the order.
TEST_F(LayerMessageTest, ArgumentsAreConvertedFirst) { ExpectMessages(kArgumentCases, kSetup); }

// Many of the bad values sit right past an edge: layers go from 0 to 1, tiles from 0 to 2, cells
// of ground from 0 to 11 across and 0 to 8 down, and a later check accepts the width 4096.
// GetTile(0, 2, 1) fails by the height of top, since row 2 exists in ground. The picture cases are
// wrong in one side at a time, so width and height each get their own report. NaN is not greater
// than zero and is refused like zero and the negatives.
const InsideCase kInsideCases[] = {
    {"GetLayerWidth(2)", "GetLayerWidth() failed\nInvalid layer index: 2"},
    {"SetLayerVisible(-1, true)", "SetLayerVisible() failed\nInvalid layer index: -1"},
    {"SetLayerWidth(0, 0)", "SetLayerWidth() failed\nInvalid layer width: 0"},
    {"SetLayerWidth(0, 4097)", "SetLayerWidth() failed\nInvalid layer width: 4097"},
    {"SetLayerHeight(1, -5)", "SetLayerHeight() failed\nInvalid layer height: -5"},
    {"SetLayerScaleFactorX(0, 0)",
     "SetLayerScaleFactorX() failed\nScale factor must be greater than zero"},
    {"SetLayerScaleFactorY(1, -0.5)",
     "SetLayerScaleFactorY() failed\nScale factor must be greater than zero"},
    {"SetLayerScaleFactorX(0, NaN)",
     "SetLayerScaleFactorX() failed\nScale factor must be greater than zero"},
    {"SetLayerAngle(2, 1)", "SetLayerAngle() failed\nInvalid layer index: 2"},
    {"GetNumObstructionSegments(2)", "GetNumObstructionSegments() failed\nInvalid layer index: 2"},
    {"SetTile(12, 0, 0, 0)", "SetTile() failed\nInvalid x or y"},
    {"SetTile(0, 9, 0, 0)", "SetTile() failed\nInvalid x or y"},
    {"SetTile(0, 0, 0, GetNumTiles())", "SetTile() failed\nInvalid tile_index: 3"},
    {"SetTile(0, 0, 2, 0)", "SetTile() failed\nInvalid layer index: 2"},
    {"GetTile(-1, 0, 0)", "GetTile() failed\nInvalid x or y: x: -1 y: 0"},
    {"GetTile(0, 2, 1)", "GetTile() failed\nInvalid x or y: x: 0 y: 2"},
    {"ReplaceTilesOnLayer(0, 3, 0)",
     "ReplaceTilesOnLayer() failed\nInvalid old tile index in ReplaceTilesOnLayer"},
    {"ReplaceTilesOnLayer(0, 0, -1)",
     "ReplaceTilesOnLayer() failed\nInvalid new tile index in ReplaceTilesOnLayer"},
    {"GetTileName(3)", "GetTileName() failed\nInvalid tile_index: 3"},
    {"GetTileImage(3)", "GetTileImage() failed\nTile index does not exist"},
    {"GetTileSurface(-1)", "GetTileSurface() failed\nTile index does not exist"},
    {"GetTileDelay(3)", "GetTileDelay() failed\nTile index does not exist"},
    {"SetTileDelay(3, 0)", "SetTileDelay() failed\nTile index does not exist"},
    {"SetTileDelay(0, -1)", "SetTileDelay() failed\nDelay must be greater than zero"},
    {"SetTileImage(3, S(16, 16).createImage())",
     "SetTileImage() failed\nTile index does not exist"},
    {"SetTileImage(0, S(17, 16).createImage())",
     "SetTileImage() failed\nImage used in SetTileImage call doesn't match the tile width"},
    {"SetTileImage(0, S(16, 15).createImage())",
     "SetTileImage() failed\nImage used in SetTileImage call doesn't match the tile height"},
    {"SetTileSurface(0, S(15, 16))",
     "SetTileSurface() failed\nImage used in SetTileSurface call doesn't match the tile width"},
    {"SetTileSurface(0, S(16, 17))",
     "SetTileSurface() failed\nImage used in SetTileSurface call doesn't match the tile height"},
    {"GetNextAnimatedTile(3)", "GetNextAnimatedTile() failed\nTile index does not exist"},
    {"SetNextAnimatedTile(0, 3)", "SetNextAnimatedTile() failed\nTile index does not exist"},
    {"SetNextAnimatedTile(-1, 0)", "SetNextAnimatedTile() failed\nTile index does not exist"},
    {"AttachCamera('hero')", "AttachCamera() failed\nPerson 'hero' doesn't exist"},
    {"MapToScreenY(2, 0)", "MapToScreenY() failed\nInvalid layer index: 2"},
    {"ScreenToMapX(-1, 0)", "ScreenToMapX() failed\nInvalid layer index: -1"},
    {"SetLayerRenderer(2, '')", "SetLayerRenderer() failed\nInvalid layer index: 2"},
    {"SetLayerMask(2, new Color(0, 0, 0))", "SetLayerMask() failed\nInvalid layer index: 2"},
    {"GetLayerMask(-1)", "GetLayerMask() failed\nInvalid layer index: -1"},
};

// Each case loads the map anew through its own call of MapEngine, so a case cannot lean on changes
// made by one before it.
TEST_F(LayerMessageTest, TheFunctionsInsideTheMapEngine) { ExpectInside(kInsideCases); }

// Values read and changed from inside the map engine: each check holds in the update script
// of the first update.
TEST_F(LayerMessageTest, WhatTheFunctionsGiveAndChange) {
  // The checks share one running map and run in this order, so a change stays for those after it.
  // Cell (3, 4) is set to 1 and therefore survives the replacement of tile 0 by 2. SetTileDelay(1,
  // 0) prepares the next check, where tile 1 answers with itself until its delay is 3. Where a
  // change and a reading stand in one expression, the comma operator makes the change first and
  // gives the value read after it. Moving or inserting a check can break those below.
  const char* const kChecks[] = {
      // Layers.
      "GetNumLayers() === 2",
      "GetLayerWidth(0) === 12 && GetLayerHeight(0) === 9 && GetLayerWidth(1) === 2",
      "GetLayerName(0) === 'ground' && GetLayerName(1) === 'top'",
      "IsLayerVisible(0) === true && IsLayerVisible(1) === false",
      "IsLayerReflective(0) === false && IsLayerReflective(1) === true",
      "(SetLayerVisible(1, true), SetLayerReflective(1, false), IsLayerVisible(1)) && "
      "!IsLayerReflective(1)",
      "GetNumObstructionSegments(0) === 2 && GetNumObstructionSegments(1) === 0",
      "GetLayerAngle(0) === 0 && (SetLayerAngle(0, 1.5), GetLayerAngle(0)) === 1.5",
      "(SetLayerScaleFactorX(0, 2), SetLayerScaleFactorY(0, 0.5), true)",
      // A resized layer keeps its cells; the new ones hold tile 0.
      "(SetTile(11, 8, 0, 2), SetLayerWidth(0, 4096), GetLayerWidth(0)) === 4096 && "
      "GetLayerHeight(0) === 9 && GetTile(11, 8, 0) === 2 && GetTile(4095, 8, 0) === 0",
      "(SetLayerHeight(1, 3), GetLayerHeight(1)) === 3 && GetTile(1, 2, 1) === 0",
      // Tiles.
      "GetNumTiles() === 3 && GetTileWidth() === 16 && GetTileHeight() === 16",
      "(SetTile(3, 4, 0, 1), GetTile(3, 4, 0)) === 1 && GetTile(4, 4, 0) === 0",
      "(ReplaceTilesOnLayer(0, 0, 2), GetTile(0, 0, 0)) === 2 && GetTile(3, 4, 0) === 1",
      "GetTileName(0) === 'grass' && GetTileName(1) === 'water'",
      "GetTileDelay(1) === 2 && (SetTileDelay(1, 0), GetTileDelay(1)) === 0",
      // The next tile of a tile with delay 0 is the tile itself.
      "GetNextAnimatedTile(1) === 1 && (SetTileDelay(1, 3), GetNextAnimatedTile(1)) === 2",
      "(SetNextAnimatedTile(1, 0), GetNextAnimatedTile(1)) === 0 && GetNextAnimatedTile(2) === 2",
      // Pictures: copies of the tile's pixels, and pixels copied in exactly.
      "GetTileImage(0).width === 16 && GetTileImage(0).height === 16",
      "GetTileSurface(0).width === 16 && GetTileSurface(0).colorAt(3, 3).alpha === 255",
      "(SetTileSurface(0, new Surface(16, 16, new Color(10, 20, 30, 40))), "
      "GetTileSurface(0).colorAt(15, 15).blue) === 30 && GetTileSurface(0).colorAt(0, 0).alpha === "
      "40",
      "(SetTileImage(2, new Surface(16, 16, new Color(1, 2, 3, 0)).createImage()), "
      "GetTileImage(2).createSurface().colorAt(8, 8).green) === 2",
      "GetTileImage(2).createSurface().colorAt(8, 8).alpha === 0",
      // The camera; the map is 192 x 144 pixels on a 160 x 120 screen.
      "GetCameraX() === 0 && GetCameraY() === 0 && !IsCameraAttached()",
      "(DetachCamera(), !IsCameraAttached())",
      "MapToScreenX(0, 100) === 100 && ScreenToMapY(1, 7) === 7",
      "(SetCameraX(100), SetCameraY(1000), GetCameraX()) === 100 && GetCameraY() === 1000",
      "MapToScreenX(0, 100) === 80 && ScreenToMapX(0, 80) === 100",
      "MapToScreenY(1, 100) === 76 && ScreenToMapY(0, 76) === 100",
      // Masks.
      "GetLayerMask(0).red === 255 && GetLayerMask(0).alpha === 255",
      "(SetLayerMask(1, new Color(1, 2, 3, 4)), GetLayerMask(1).blue) === 3 && "
      "GetLayerMask(1).alpha === 4 && GetLayerMask(0).green === 255",
      "(SetLayerRenderer(0, 'rendered = true'), SetLayerRenderer(1, ''), true)",
  };
  // One MapRun serves the whole test: held is a global of its script, and the checks at the end
  // read it after the map engine has stopped.
  MapRun run;
  ASSERT_TRUE(run.script.Evaluate(kSetup, "setup.js")) << run.script.GetLastError();
  std::string code = "var held = [];\nvar checks = [\n";
  // Each check is wrapped in a function because the array is built before the map engine starts; a
  // bare expression would be evaluated there and be refused. The comma after the last function
  // adds no element to a JavaScript array.
  for (const char* check : kChecks)
    code += "  function () { return " + std::string(check) + "; },\n";
  // The loop stores strict comparisons with true, so a check that gives a merely truthy value,
  // such as 1, counts as not held. ExitMapEngine comes after the loop, so the checks all run in a
  // single update. The update script reaches the checks by index, so the quotes inside them cannot
  // end its string.
  code +=
      "];\n"
      "Inside('for (var i = 0; i < checks.length; ++i) held.push(checks[i]() === true);'\n"
      "       + 'ExitMapEngine();');\n";
  // The capture ends before the ASSERT, which may return at once: stdout would otherwise stay
  // captured, and what was printed could not be added to the failure.
  testing::internal::CaptureStdout();
  const bool succeeded = run.script.Evaluate(code, kCaseFile);
  const std::string printed = testing::internal::GetCapturedStdout();
  // A check that throws stops the loop and with it the update script, so it shows up here as a
  // failed Evaluate. A check that is just false gets as far as held.
  ASSERT_TRUE(succeeded) << run.script.GetLastError() << printed;
  for (size_t i = 0; i < std::size(kChecks); ++i) {
    // held is read by index, so the trace adds the text of the check to a failure.
    SCOPED_TRACE(kChecks[i]);
    ExpectAfterwards(run, "held[" + std::to_string(i) + "]");
  }
}

// The animation links work on the tileset of the map loaded last, also once the map engine
// has ended; nothing else of the map can be reached then.
TEST_F(LayerMessageTest, TheAnimationLinksOfTheTilesetLoadedLast) {
  // Ends the engine in its first update, which leaves a loaded map and a stopped engine, the state
  // this test is about.
  const std::string afterARun = std::string(kSetup) + "Inside('ExitMapEngine()');\n";
  {
    MapRun run;
    testing::internal::CaptureStdout();
    // The two calls added here come after MapEngine has returned. Tile 1 still has the delay 2
    // from the file, so its stored link 2 is given and not the tile itself; then the link is set
    // to 0.
    const bool succeeded = run.script.Evaluate(afterARun +
                                                   "var next = GetNextAnimatedTile(1);\n"
                                                   "SetNextAnimatedTile(1, 0);\n",
                                               kCaseFile);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(succeeded) << run.script.GetLastError();
    ExpectAfterwards(run, "next === 2 && GetNextAnimatedTile(1) === 0");
    // Looks past the script functions at the engine's own tileset: a getter and a setter that
    // agreed on some copy would pass the line above but fail here.
    EXPECT_EQ(run.mapEngine.GetMap().tileset.GetTile(1).GetNextTile(), 0);
  }
  // GetTileDelay asks about the same tile of the same tileset, yet is refused: for this function a
  // loaded map is not enough, the engine has to be running.
  const MessageCase afterwards = {
      "GetTileDelay(1);",
      "GetTileDelay() failed\nGetTileDelay() called while map engine was not running"};
  ExpectMessage(afterwards, afterARun);
}

}  // namespace
}  // namespace map_message_test
