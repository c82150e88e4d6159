// Opening, closing and changing maps: names, refused maps and scripts, the map scripts' order,
// ChangeMap, ExitMapEngine, MapEngine and stop requests from inside the engine's scripts.
#include <string>
#include <vector>

#include "map/map_engine_fakes.h"

namespace map_engine_test {
namespace {

// Drives a map engine on maps built in memory, with scripts that are plain texts whose behaviour
// the tests register, and checks results, error texts and the recorded order of script runs.
// RunUpdates opens a map and calls the given function as the update script with the update's
// number, counted from 1; calls that need a running engine are made from there. Such a run goes on
// until something ends it, so a callback has to bring about an exit, a stop or a failure. Tables
// whose cases leave scripts or a changed map behind build a fresh MapEngineRig for each case.
TEST_F(MapEngineTest, OperationsThatNeedARunningEngineSayWhichOneWasCalled) {
  std::string name;
  int fps = 0;
  const struct {
    std::function<bool()> call;
    const char* error;
  } cases[] = {
      {[&] { return engine.ChangeMap("test.rmp"); },
       "ChangeMap() called while map engine was not running"},
      {[&] { return engine.GetCurrentMap(name); },
       "GetCurrentMap() called while map engine was not running"},
      {[&] { return engine.Exit(); }, "ExitMapEngine() called while map engine was not running"},
      {[&] { return engine.Update(false); },
       "UpdateMapEngine() called while map engine was not running"},
      {[&] { return engine.Render(); }, "RenderMap() called while map engine was not running"},
      {[&] { return engine.SetFrameRate(30); },
       "SetMapEngineFrameRate() called while map engine was not running"},
      {[&] { return engine.GetFrameRate(fps); },
       "GetMapEngineFrameRate() called while map engine was not running"},
      {[&] { return engine.SetDelayScript(1, ""); },
       "SetDelayScript() called while map engine was not running"},
      {[&] { return engine.CallMapScript(0); },
       "CallMapScript() called while map engine was not running"},
      {[&] { return engine.CheckLayer("GetLayerWidth()", 0); },
       "GetLayerWidth() called while map engine isn't running"},
  };
  // One idle engine serves all the rows, so each refused call has to replace the text left by the
  // call before it.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.error);
    EXPECT_FALSE(test.call());
    EXPECT_EQ(engine.GetErrorText(), test.error);
  }
}

TEST_F(MapEngineTest, TheFrameRateIsTheEnginesWhileItRuns) {
  ASSERT_TRUE(RunUpdates(
      [&](int n) {
        int fps = 0;
        EXPECT_TRUE(engine.GetFrameRate(fps));
        // The 25 passed to RunUpdates holds in update 1; the 50 set there is what update 2 reads.
        EXPECT_EQ(fps, n == 1 ? 25 : 50);
        if (n == 1) {
          EXPECT_TRUE(engine.SetFrameRate(50));
        }
        // Nothing here calls Exit(), so this refused rate is what ends the run, and RunUpdates
        // still has to return true.
        if (n == 2) {
          EXPECT_FALSE(engine.SetFrameRate(0));
          EXPECT_EQ(engine.GetErrorText(), "fps must be greater than zero!");
          // The failure ends the engine after this frame.
        }
      },
      25));
  // A rate of 0 is refused at the start as well, with the same text, and leaves the engine not
  // running.
  EXPECT_FALSE(engine.Execute("test.rmp", 0));
  EXPECT_EQ(engine.GetErrorText(), "fps must be greater than zero!");
  EXPECT_FALSE(engine.IsRunning());
}

// A leading "~/" or "/common/" is cut off and the rest is kept as written: "~/maps/test.rmp" gives
// "maps/test.rmp", while "sub/../test.rmp" is not shortened.
TEST_F(MapEngineTest, TheCurrentMapIsTheNameWithoutWhereItLies) {
  const struct {
    const char* name;
    const char* current;
  } cases[] = {
      {"test.rmp", "test.rmp"},
      {"~/maps/test.rmp", "maps/test.rmp"},
      {"/common/test.rmp", "test.rmp"},
      {"sub/../test.rmp", "sub/../test.rmp"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // The map is registered under the full name, prefix included, because the engine opens it by
    // that name; only the reported name is cut.
    files.maps[test.name] = [] { return MakeMap(); };
    std::string current;
    ASSERT_TRUE(RunUpdates(
        [&](int) {
          // The name has to be read during the run, since GetCurrentMap() fails once the engine
          // has stopped.
          EXPECT_TRUE(engine.GetCurrentMap(current));
          engine.Exit();
        },
        60, test.name));
    EXPECT_EQ(current, test.current);
  }
}

// MakeMap() gives a single layer, so start layer 1 is the first index out of range.
MapData WithStartLayer(int layer) {
  MapData map = MakeMap();
  map.startLayer = layer;
  return map;
}

// The default layer is 4 x 3 cells and its tileset has tiles 0 to 3. Cell (3, 2) is therefore the
// last one, and tile 4 is the first index past the tileset.
MapData WithCell(int tile) {
  MapData map = MakeMap();
  map.layers[0].SetTile(3, 2, tile);
  return map;
}

MapData WithoutTiles() {
  MapData map = MakeMap();
  map.tileset.ClearTiles();
  return map;
}

// Applies the change to a default map, so that a table row states only the script that differs.
MapData WithScripts(const std::function<void(MapData&)>& change) {
  MapData map = MakeMap();
  change(map);
  return map;
}

TEST_F(MapEngineTest, MapsThatCannotOpenEndTheEngineWithTheirReason) {
  const struct {
    const char* name;
    std::function<MapData()> map;  // none: the file is missing
    const char* error;
    // What the engine must write to stdout; "" demands that it writes nothing.
    const char* printed;
  } cases[] = {
      {"missing.rmp", nullptr, "Could not load map 'missing.rmp'", ""},
      {"~/maps/missing.rmp", nullptr, "Could not load map 'maps/missing.rmp'", ""},
      {"/common/far.rmp", [] { return MakeMap(); }, "Could not load map '/common/far.rmp'", ""},
      {"layer.rmp", [] { return WithStartLayer(1); }, "Could not load map 'layer.rmp'",
       "Invalid start layer in map... [1]\n"},
      {"cell.rmp", [] { return WithCell(4); }, "Could not load map 'cell.rmp'",
       "Invalid tile index in map layer 0 at (3, 2)... [4]\n"},
      {"~/empty.rmp", WithoutTiles, "Could not load map 'empty.rmp'", ""},
      {"north.rmp",
       [] { return WithScripts([](MapData& m) { m.edgeScripts[EDGE_NORTH] = "syntax error 1"; }); },
       "Could not compile north script\nSyntaxError: syntax error 1", ""},
      {"west.rmp",
       [] { return WithScripts([](MapData& m) { m.edgeScripts[EDGE_WEST] = "syntax error 2"; }); },
       "Could not compile west script\nSyntaxError: syntax error 2", ""},
      {"trigger.rmp",
       [] {
         return WithScripts([](MapData& m) {
           auto trigger = std::make_unique<TriggerEntity>();
           // Triggers are placed in pixels but reported in tiles: with tiles of 4 pixels, (9, 4)
           // becomes (2, 1) in the message.
           trigger->x = 9;
           trigger->y = 4;
           // A text starting with "syntax error" does not compile, and its number shows up in the
           // message, which proves that this script was the one refused.
           trigger->script = "syntax error 3";
           m.entities.push_back(std::move(trigger));
         });
       },
       "Could not compile trigger (2, 1)\nSyntaxError: syntax error 3", ""},
      {"zone.rmp",
       [] {
         return WithScripts([](MapData& m) {
           // Unlike a trigger's position, the zone's corners appear in the message just as they
           // are stored.
           m.zones.push_back(MapZone{1, 2, 3, 4, 0, 0, "syntax error 4"});
         });
       },
       "Could not compile zone (1, 2) -> (3, 4)\nSyntaxError: syntax error 4", ""},
      {"entry.rmp", [] { return WithScripts([](MapData& m) { m.entryScript = "fails"; }); },
       "Could not execute entry script\nboom", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // A new rig starts with no live scripts, so the count at the end belongs to this case alone.
    MapEngineRig rig;
    rig.scripts.On("fails", [](ScriptRun& run) {
      run.error = "boom";
      return false;
    });
    if (test.map) rig.files.maps[test.name] = test.map;
    // This map is registered and still must not open, which tells an unreachable folder apart from
    // a missing file.
    rig.files.unreachableFolders.insert("/common/far.rmp");
    // Only one stdout capture can be active at a time; GetCapturedStdout() below ends it before
    // the next case begins another.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(rig.engine.Execute(test.name, 60));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), test.printed);
    EXPECT_EQ(rig.engine.GetErrorText(), test.error);
    EXPECT_FALSE(rig.engine.IsRunning());
    EXPECT_EQ(rig.scripts.live, 0) << "the scripts of a map that did not open are released";
  }
}

TEST_F(MapEngineTest, DefaultMapScriptsRunBeforeTheMapsOwnAndEdgeScriptsByNumber) {
  files.maps["test.rmp"] = [] {
    return WithScripts([](MapData& m) {
      m.entryScript = "entry";
      m.exitScript = "exit";
      m.edgeScripts[EDGE_EAST] = "east";
    });
  };
  ASSERT_TRUE(engine.SetDefaultMapScript(SCRIPT_ON_ENTER_MAP, "default enter"));
  ASSERT_TRUE(engine.SetDefaultMapScript(SCRIPT_ON_LEAVE_MAP, "default exit"));
  ASSERT_TRUE(RunUpdates([&](int) {
    EXPECT_TRUE(engine.CallMapScript(SCRIPT_ON_LEAVE_MAP_EAST));
    // An empty slot counts as success and adds nothing to the recorded runs.
    EXPECT_TRUE(engine.CallMapScript(SCRIPT_ON_LEAVE_MAP_NORTH)) << "a missing edge script";
    EXPECT_FALSE(engine.CallMapScript(6));
    EXPECT_EQ(engine.GetErrorText(), "CallMapScript() - script does not exist");
    engine.Exit();
  }));
  // A run is recorded when it starts, so "update" stands before "east", which it called itself.
  // The exit scripts follow once that update is over.
  EXPECT_EQ(scripts.runs, (std::vector<std::string>{"default enter", "entry", "update", "east",
                                                    "default exit", "exit"}));
  EXPECT_FALSE(engine.CallDefaultMapScript(-1));
  EXPECT_EQ(engine.GetErrorText(), "CallDefaultMapScript() - script does not exist");
  EXPECT_FALSE(engine.SetDefaultMapScript(6, ""));
  EXPECT_EQ(engine.GetErrorText(), "SetDefaultMapScript() - script does not exist");
  // A failed compile leaves this slot as it was, whereas the update and render scripts are lost
  // when their replacement does not compile.
  EXPECT_FALSE(engine.SetDefaultMapScript(0, "syntax error"));
  EXPECT_EQ(engine.GetErrorText(), "Could not compile script\nSyntaxError: syntax error");
  EXPECT_TRUE(engine.CallDefaultMapScript(SCRIPT_ON_ENTER_MAP)) << "the old script stays";
  EXPECT_EQ(scripts.runs.back(), "default enter");
}

TEST_F(MapEngineTest, ADefaultMapScriptThatCallsItselfFails) {
  scripts.On("default west", [&](ScriptRun& run) {
    // The inner call is refused because the script is already running. Its text is passed on as
    // this script's own error, and the outer call puts "Could not execute default west map script"
    // in front of it, giving the two lines expected below.
    if (!engine.CallDefaultMapScript(SCRIPT_ON_LEAVE_MAP_WEST)) run.error = engine.GetErrorText();
    return run.error.empty();
  });
  ASSERT_TRUE(engine.SetDefaultMapScript(SCRIPT_ON_LEAVE_MAP_WEST, "default west"));
  EXPECT_FALSE(engine.CallDefaultMapScript(SCRIPT_ON_LEAVE_MAP_WEST));
  EXPECT_EQ(engine.GetErrorText(),
            "Could not execute default west map script\nDefault west map script already running!");
}

// Where a script may change the map from. After the change the script goes on, the rest of
// the frame runs on the new map, and the old map's delayed scripts are gone.
TEST_F(MapEngineTest, ChangeMapFromInsideEveryKindOfScript) {
  // The function runs in every update and arranges for "change" to be run from the place named.
  // The entry script needs nothing, as the map itself carries it.
  struct Case {
    const char* from;
    std::function<void(MapEngineRig&, int update)> during;
  };
  const Case cases[] = {
      {"the update script",
       [](MapEngineRig& r, int n) {
         // The update script is the test's own callback, so it calls the registered behaviour
         // directly and needs a ScriptRun of its own to receive the error.
         ScriptRun run;
         if (n == 2) {
           EXPECT_TRUE(r.scripts.behaviours.at("change")(run)) << run.error;
         }
       }},
      {"a delayed script",
       [](MapEngineRig& r, int n) {
         if (n == 1) {
           EXPECT_TRUE(r.engine.SetDelayScript(0, "change"));
         }
       }},
      {"the render script",
       [](MapEngineRig& r, int n) {
         if (n == 1) {
           EXPECT_TRUE(r.engine.SetRenderScript("change"));
         }
       }},
      {"the renderer of the first of three layers",
       [](MapEngineRig& r, int n) {
         if (n == 1) {
           // The hardest place: layer 0 of the old map is already drawn and two of its layers are
           // still to come when the map is replaced.
           EXPECT_TRUE(r.engine.SetLayerRenderer(0, "change"));
         }
       }},
      {"a key script",
       [](MapEngineRig& r, int n) {
         if (n == 1) {
           EXPECT_TRUE(r.engine.BindKey(kKeyA, "change", ""));
         }
       }},
      {"an edge script",
       [](MapEngineRig& r, int n) {
         // Puts the camera beyond the west edge, so the next full update runs the west script,
         // which is "change" in every case.
         if (n == 1) r.engine.GetCamera().x = -100;
       }},
      {"the entry script", [](MapEngineRig&, int) {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.from);
    MapEngineRig rig;
    rig.files.maps["test.rmp"] = [from = std::string(test.from)] {
      // Three layers of 4 x 3 cells with four tiles. The other map has one 2 x 2 layer and two
      // tiles, so a drawn tile 2 or 3 can only come from this one.
      MapData map = MakeMap(3, 4, 3, 4);
      map.exitScript = "test exit";
      map.edgeScripts[EDGE_WEST] = "change";
      if (from == "the entry script") map.entryScript = "change";
      return map;
    };
    rig.files.maps["other.rmp"] = [] {
      MapData map = MakeMap(1, 2, 2, 2);
      map.entryScript = "other entry";
      map.exitScript = "other exit";
      return map;
    };
    bool changed = false;
    rig.scripts.On("change", [&](ScriptRun& run) {
      // A render script outlives the map change and runs again in later frames; without this guard
      // it would change the map again and upset the counts of exit and entry scripts.
      if (changed) return true;
      changed = true;
      if (!rig.engine.ChangeMap("other.rmp")) run.error = rig.engine.GetErrorText();
      // The script goes on, on the new map.
      std::string current;
      EXPECT_TRUE(rig.engine.GetCurrentMap(current));
      EXPECT_EQ(current, "other.rmp");
      return run.error.empty();
    });
    // Key A is held in one step only, after update 2, when the binding made in update 1 is in
    // place.
    rig.devices.keys = [](int step) {
      return step == AfterUpdate(2) ? Held({kKeyA}) : KeySnapshot();
    };
    // Every tile of a frame begun after the change is one of the new map's two.
    bool changedBeforeFrame = false;
    rig.devices.onPresent = [&] {
      for (const DrawCall& call : rig.devices.calls) {
        if (changedBeforeFrame && call.what != "rectangle") {
          EXPECT_LT(call.tile, 2);
        }
      }
      // Set after the check, so the frame in which the change happens is exempt: it may already
      // hold tiles of the old map. The check starts with the next frame.
      changedBeforeFrame = changed;
    };
    ASSERT_TRUE(rig.RunUpdates([&](int n) {
      // Queued in update 1 with a delay of 3, this would run in update 5, before the exit in
      // update 6, so its absence shows that it was dropped. If the entry script has already
      // changed the map, it would belong to the new map and rightly run, so it is not queued.
      if (n == 1 && !changed) {
        EXPECT_TRUE(rig.engine.SetDelayScript(3, "stale"));
      }
      test.during(rig, n);
      if (n == 6) rig.engine.Exit();
    })) << rig.engine.GetErrorText();
    EXPECT_TRUE(changed);
    EXPECT_EQ(rig.scripts.RunsOf("test exit"), 1);
    EXPECT_EQ(rig.scripts.RunsOf("other entry"), 1);
    EXPECT_EQ(rig.scripts.RunsOf("other exit"), 1);
    EXPECT_EQ(rig.scripts.RunsOf("stale"), 0) << "the old map's delayed scripts are released";
    // Every tile drawn after the change is one of the new map's two.
    for (const DrawCall& call : rig.devices.calls) {
      if (call.what != "rectangle") {
        EXPECT_LT(call.tile, 2);
      }
    }
  }
}

TEST_F(MapEngineTest, MapEngineExitMapEngineAndStopRequestsFromInside) {
  files.maps["test.rmp"] = [] {
    MapData map = MakeMap();
    map.exitScript = "exit";
    return map;
  };
  int updates = 0;
  ASSERT_TRUE(RunUpdates([&](int n) {
    updates = n;
    if (n == 1) {
      // A nested start is refused without disturbing the run in progress, which goes on to update
      // 2.
      EXPECT_FALSE(engine.Execute("test.rmp", 60));
      EXPECT_EQ(engine.GetErrorText(), "Map engine is already running!");
      EXPECT_TRUE(engine.IsRunning());
    }
    if (n == 2) {
      EXPECT_TRUE(engine.Exit());
    }
  }));
  EXPECT_EQ(updates, 2) << "the frame that asked to exit ends first";
  EXPECT_EQ(scripts.RunsOf("exit"), 1);
  // Exit() ends only the map engine; it must not look like a stop of the whole game.
  EXPECT_FALSE(engine.IsStopRequested());

  // A stop of the whole game: the loop ends after this frame and no script runs any more,
  // not even the exit script.
  scripts.runs.clear();
  ASSERT_TRUE(engine.SetRenderScript("render"));
  ASSERT_TRUE(RunUpdates([&](int n) {
    if (n == 2) engine.RequestStop();
  }));
  EXPECT_TRUE(engine.IsStopRequested());
  // A frame draws before it updates, and the first frame is not drawn: update 1, then render and
  // update 2, which asks for the stop. Neither another render nor "exit" may follow.
  EXPECT_EQ(scripts.runs, (std::vector<std::string>{"update", "render", "update"}));
  engine.RequestStop();  // not running: nothing happens
  ASSERT_TRUE(RunUpdates([&](int) { engine.Exit(); }));
  // The flag was still set from the run before, so starting the engine has to clear it.
  EXPECT_FALSE(engine.IsStopRequested());
}

TEST_F(MapEngineTest, AScriptThatEndsTheGameEndsTheLoopAfterItsFrame) {
  scripts.On("stops", [](ScriptRun& run) {
    run.stop = true;
    return true;
  });
  int updates = 0;
  ASSERT_TRUE(RunUpdates([&](int n) {
    updates = n;
    if (n == 3) {
      EXPECT_TRUE(engine.SetDelayScript(0, "stops"));
    }
  }));
  // Queued in update 3 with delay 0, "stops" runs in update 4 ahead of the update script. The
  // count of 4 shows that the update script still ran in that frame and that no fifth update came.
  EXPECT_EQ(updates, 4);
}

}  // namespace
}  // namespace map_engine_test
