// The reports of the map engine's functions, of the map engine object and of its tileset
// object, outside the map engine and from scripts inside it, and how the engine ends when a
// script inside it ends the game.
#include <cstring>
#include <filesystem>

#include "map_messages/map_message_test.h"

namespace map_message_test {
namespace {

// "maps/test.rmp": one layer of 4 x 3 tiles of 16 x 16, with an exit script that leaves a
// mark, and "maps/music.rmp" whose music is missing.
void WriteMaps() {
  std::filesystem::create_directories(BaseDirectory() / "game/maps");
  MapData map;
  map.tileset = Tileset(16, 16);
  map.tileset.AppendTiles(2);
  MapLayer layer;
  layer.Resize(4, 3);
  map.layers.push_back(layer);
  map.exitScript = "exitRan = true;";
  ASSERT_TRUE(map.Save("maps/test.rmp", HostFileSystem()));
  map.music = "missing.ogg";
  ASSERT_TRUE(map.Save("maps/music.rmp", HostFileSystem()));
}

// Inside(code) runs `code` as the update script of a run of test.rmp.
const char kSetup[] =
    "function Inside(code) { SetUpdateScript(code); MapEngine('test.rmp', 60); }\n"
    "var engine;\n"
    "Inside('engine = GetMapEngine(); ExitMapEngine();');\n"
    "SetUpdateScript('');\n"
    "exitRan = undefined;\n";

class MapEngineMessageTest : public MapMessageTest {
protected:
  static void SetUpTestSuite() { WriteMaps(); }
};

const MessageCase kOutsideCases[] = {
    {"MapEngine('test.rmp');", "MapEngine called with less than 2 parameters"},
    {"MapEngine('test.rmp', {});",
     "MapEngine - Argument 1, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
    {"MapEngine('test.rmp', 0);", "MapEngine() failed\nfps must be greater than zero!"},
    {"MapEngine('missing.rmp', 60);", "MapEngine() failed\nCould not load map 'missing.rmp'",
     nullptr, kCaseFile, 1, "!IsMapEngineRunning()", "Could not open map file: maps/missing.rmp\n"},
    {"MapEngine('music.rmp', 60);",
     "MapEngine() failed\nCould not load background music 'missing.ogg'"},
    {"ChangeMap();", "ChangeMap called with less than 1 parameters"},
    {"ChangeMap('test.rmp');",
     "ChangeMap() failed\nChangeMap() called while map engine was not running"},
    {"GetCurrentMap();",
     "GetCurrentMap() failed\nGetCurrentMap() called while map engine was not running"},
    {"ExitMapEngine();",
     "ExitMapEngine() failed\nExitMapEngine() called while map engine was not running"},
    {"UpdateMapEngine();",
     "UpdateMapEngine() failed\nUpdateMapEngine() called while map engine was not running"},
    {"RenderMap();", "RenderMap() failed\nRenderMap() called while map engine was not running"},
    {"SetMapEngineFrameRate();", "SetMapEngineFrameRate called with less than 1 parameters"},
    {"SetMapEngineFrameRate('x');", "SetMapEngineFrameRate - Argument 0, invalid integer...\n\"x\"",
     "Invalid integer."},
    {"SetMapEngineFrameRate(30);",
     "SetMapEngineFrameRate() failed\nSetMapEngineFrameRate() called "
     "while map engine was not running"},
    {"GetMapEngineFrameRate();",
     "GetMapEngineFrameRate() failed\nGetMapEngineFrameRate() called "
     "while map engine was not running"},
    {"SetColorMask(new Color(0, 0, 0));", "SetColorMask called with less than 2 parameters"},
    {"SetColorMask({}, 1);", "SetColorMask - Argument 0, invalid Color...\n\"[object Object]\"",
     "Invalid color object"},
    {"SetColorMask(new Color(0, 0, 0), undefined);",
     "SetColorMask - Argument 1, invalid integer...\n\"undefined\"", "Invalid integer."},
    {"SetDelayScript(1);", "SetDelayScript called with less than 2 parameters"},
    {"SetDelayScript(1, '');",
     "SetDelayScript() failed\nSetDelayScript() called while map engine was not running"},
    {"SetUpdateScript();", "SetUpdateScript called with less than 1 parameters"},
    {"SetRenderScript();", "SetRenderScript called with less than 1 parameters"},
    // Nothing has failed in the map engine yet: its error text is empty.
    {"GetMapEngine();", "GetMapEngine() failed\n"},
};

TEST_F(MapEngineMessageTest, TheFunctionsOutsideTheMapEngine) {
  ExpectMessages(kOutsideCases, kSetup);
}

// A script that does not compile reports its own error first.
TEST_F(MapEngineMessageTest, ScriptsThatDoNotCompile) {
  for (const char* function : {"SetUpdateScript", "SetRenderScript"}) {
    SCOPED_TRACE(function);
    MapRun run;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(run.script.Evaluate(std::string(function) + "('(');", kCaseFile));
    testing::internal::GetCapturedStdout();
    const std::string kind = std::strcmp(function, "SetUpdateScript") == 0 ? "update" : "render";
    EXPECT_EQ(run.script.GetLastError(),
              Report(std::string(function) + "() failed\nCould not compile " + kind + " script",
                     kCaseFile, 1));
  }
}

// The map engine object of a run that has ended acts on no map.
const MessageCase kObjectCases[] = {
    {"engine.save();", "vsMapEngineSave called with less than 1 parameters"},
    {"engine.save('../../x.rmp');", "Invalid filename: '../../x.rmp'"},
    {"engine.save.call({}, 'x.rmp');", "vsMapEngineSave called on invalid object"},
    {"engine.save('x.rmp');", "map_engine.save() failed\n"},
    {"engine.appendLayer(1, 1);", "vsMapEngineLayerAppend called with less than 3 parameters"},
    {"engine.appendLayer(1, 1, 'a');",
     "vsMapEngineLayerAppend - Argument 2, invalid integer...\n\"a\"", "Invalid integer."},
    {"engine.appendLayer(1, 1, 0);", "map_engine.appendLayer() failed\n"},
    {"engine.tileset.appendTiles();", "vsTilesetAppendTiles called with less than 1 parameters"},
    {"engine.tileset.appendTiles(1);", "tileset.appendTiles() failed\n"},
    {"engine.tileset.save('../../x.rts');", "Invalid filename: '../../x.rts'"},
    {"engine.tileset.save('x.rts');", "tileset.save() failed\n"},
    {"engine.tileset.save.call(engine, 'x.rts');", "vsTilesetSave called on invalid object"},
    {"engine.appendLayer.call(engine.tileset, 1, 1, 0);",
     "vsMapEngineLayerAppend called on invalid object"},
};

TEST_F(MapEngineMessageTest, TheMapEngineObjectAndItsTileset) {
  ExpectMessages(kObjectCases, kSetup);
}

// Reports from inside: the script's report, then the engine's, each carrying the one before.
const std::string kUpdateFailed = "MapEngine() failed\nCould not execute update script\n";
const std::string kAlreadyRunning = "MapEngine() failed\nMap engine is already running!";
const std::string kMissingMap = "ChangeMap() failed\nCould not load map 'missing.rmp'";
const std::string kBadLayerSize = "map_engine.appendLayer() failed\n";
const std::string kFrameRate = "SetMapEngineFrameRate() failed\nfps must be greater than zero!";

const std::string kInsideReports[] = {
    Inner(kAlreadyRunning),
    "Could not open map file: maps/missing.rmp\n" + Inner(kMissingMap),
    Inner(kBadLayerSize),
    Inner(kFrameRate),
};
const std::string kInsideMessages[] = {
    kUpdateFailed + Inner(kAlreadyRunning),
    kUpdateFailed + Inner(kMissingMap),
    kUpdateFailed + Inner(kBadLayerSize),
    kUpdateFailed + Inner(kFrameRate),
};

const MessageCase kInsideCases[] = {
    {"Inside(\"MapEngine('test.rmp', 60)\");", kInsideMessages[0].c_str(), nullptr, kCaseFile, 1,
     "!IsMapEngineRunning() && exitRan === undefined", kInsideReports[0].c_str()},
    {"Inside(\"ChangeMap('missing.rmp')\");", kInsideMessages[1].c_str(), nullptr, kCaseFile, 1,
     nullptr, kInsideReports[1].c_str()},
    {"Inside('GetMapEngine().appendLayer(4096, 1, 0)');", kInsideMessages[2].c_str(), nullptr,
     kCaseFile, 1, nullptr, kInsideReports[2].c_str()},
    {"Inside('SetMapEngineFrameRate(0)');", kInsideMessages[3].c_str(), nullptr, kCaseFile, 1,
     nullptr, kInsideReports[3].c_str()},
};

TEST_F(MapEngineMessageTest, ReportsFromInsideCarryTheEnginesError) {
  ExpectMessages(kInsideCases, kSetup);
}

// Values from inside, and ExitMapEngine ending the engine after its frame.
TEST_F(MapEngineMessageTest, TheFunctionsInsideTheMapEngine) {
  MapRun run;
  ASSERT_TRUE(run.script.Evaluate(kSetup, "setup.js")) << run.script.GetLastError();
  const char kInside[] =
      "var seen = [];\n"
      "Inside('seen.push(GetCurrentMap(), IsMapEngineRunning(), GetMapEngineFrameRate());'\n"
      "       + 'SetMapEngineFrameRate(25); seen.push(GetMapEngineFrameRate());'\n"
      "       + 'UpdateMapEngine(); RenderMap(); SetColorMask(new Color(1, 2, 3), 4);'\n"
      "       + 'SetDelayScript(0, \"seen.push(\\'delayed\\')\"); "
      "SetUpdateScript(\"ExitMapEngine()\");');\n"
      "seen.push(IsMapEngineRunning(), exitRan);\n";
  testing::internal::CaptureStdout();
  const bool succeeded = run.script.Evaluate(kInside, kCaseFile);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(succeeded) << run.script.GetLastError() << printed;
  ExpectAfterwards(run, "seen.join() == 'test.rmp,true,60,25,delayed,false,true'");
}

// A script inside the map engine that ends the game: the engine stops after its frame, runs
// no more scripts (not even the map's exit script) and the game ends as the script chose.
TEST_F(MapEngineMessageTest, EndingTheGameFromInsideTheMapEngine) {
  const struct {
    const char* code;
    bool quiet;  // the run ends without an error
    const char* error;
  } cases[] = {
      {"Vardel.exit()", true, ""},
      {"Vardel.restart()", true, ""},
      {"Vardel.executeGame(\"other\")", true, ""},
      {"Vardel.exit(\"bye\")", false, "bye"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.code);
    MapRun run;
    ASSERT_TRUE(run.script.Evaluate(kSetup, "setup.js")) << run.script.GetLastError();
    testing::internal::CaptureStdout();
    const bool succeeded = run.script.Evaluate(
        std::string("Inside('") + test.code + "');\ncaseWentOn = true;\n", kCaseFile);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(succeeded, test.quiet);
    EXPECT_EQ(run.script.GetLastError(), test.quiet ? "" : Inner(test.error));
    EXPECT_FALSE(run.mapEngine.IsRunning());
    ExpectAfterwards(run, "typeof caseWentOn == 'undefined' && exitRan === undefined");
  }
}

}  // namespace
}  // namespace map_message_test
