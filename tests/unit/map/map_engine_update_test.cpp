// The update step: delayed scripts, the colour fade, the update and render script guards, and
// the edge scripts.
#include <string>
#include <vector>

#include "map/map_engine_fakes.h"

namespace map_engine_test {
namespace {

// The update in which each delayed script ran, by its text. The update script, which counts
// the updates, runs after the delayed scripts of its update.
class DelayedScriptTest : public MapEngineTest {
protected:
  void Record(const std::string& text) {
    scripts.On(text, [this, text](ScriptRun&) {
      ranIn[text] = update + 1;
      return true;
    });
  }
  std::map<std::string, int> ranIn;
  int update = 0;
};

TEST_F(DelayedScriptTest, AScriptDelayedByNFramesRunsInTheNPlusFirstUpdate) {
  for (const char* text : {"minus", "zero", "two", "later", "inner"}) Record(text);
  scripts.On("queues", [this](ScriptRun&) {
    ranIn["queues"] = update + 1;
    // Queued while the delayed scripts run: it waits for the next update all the same.
    return engine.SetDelayScript(0, "inner");
  });
  ASSERT_TRUE(RunUpdates([&](int n) {
    update = n;
    if (n == 1) {
      EXPECT_TRUE(engine.SetDelayScript(-5, "minus"));
      EXPECT_TRUE(engine.SetDelayScript(0, "zero"));
      EXPECT_TRUE(engine.SetDelayScript(2, "two"));
      EXPECT_TRUE(engine.SetDelayScript(0, "queues"));
    }
    if (n == 3) {
      EXPECT_TRUE(engine.SetDelayScript(1, "later"));
    }
    if (n == 8) engine.Exit();
  }));
  const std::map<std::string, int> expected = {{"minus", 2}, {"zero", 2}, {"queues", 2},
                                               {"inner", 3}, {"two", 4},  {"later", 5}};
  EXPECT_EQ(ranIn, expected);
  EXPECT_EQ(scripts.runs.size(), 6u + 8u);
}

TEST_F(DelayedScriptTest, AFailingDelayedScriptEndsTheEngineAndIsReleased) {
  scripts.On("broken", [](ScriptRun& run) {
    run.error = "ReferenceError: x is not defined";
    return false;
  });
  files.maps["test.rmp"] = [] {
    MapData map = MakeMap();
    map.exitScript = "exit";
    return map;
  };
  EXPECT_FALSE(RunUpdates([&](int n) {
    if (n == 1) {
      EXPECT_TRUE(engine.SetDelayScript(1, "broken"));
    }
  }));
  EXPECT_EQ(engine.GetErrorText(),
            "Could not execute delay script\nReferenceError: x is not defined");
  EXPECT_EQ(scripts.RunsOf("exit"), 0) << "a failed loop does not close the map";
  EXPECT_FALSE(engine.IsRunning());
}

TEST_F(MapEngineTest, DelayedScriptsNeedTheEngineAndCompile) {
  EXPECT_FALSE(engine.SetDelayScript(0, "x"));
  EXPECT_EQ(engine.GetErrorText(), "SetDelayScript() called while map engine was not running");
  ASSERT_TRUE(RunUpdates([&](int) {
    EXPECT_FALSE(engine.SetDelayScript(0, "syntax error here"));
    EXPECT_EQ(engine.GetErrorText(),
              "Could not compile delay script\nSyntaxError: syntax error here");
    engine.Exit();
  }));
}

// A fade over 4 frames from transparent black shows the colour's red, green and blue with
// alpha 0 in the first update and reaches the colour in the fifth; the overlay drawn after
// each update's render is the current colour.
TEST_F(MapEngineTest, ColourFadesAdvanceOncePerUpdateAndAreDrawnOverTheMap) {
  const RGBA target = MakeRGBA(200, 100, 40, 240);
  std::vector<RGBA> seen;
  std::vector<RGBA> drawn;
  devices.onPresent = [&] {
    for (const DrawCall& call : devices.calls) {
      if (call.what == "rectangle") drawn.push_back(call.color);
    }
  };
  ASSERT_TRUE(RunUpdates([&](int n) {
    if (n == 1) engine.SetColorMask(target, 4);
    if (n >= 2) seen.push_back(engine.GetColorMask());
    if (n == 7) engine.Exit();
  }));
  const std::vector<RGBA> expected = {MakeRGBA(200, 100, 40, 0),
                                      MakeRGBA(200, 100, 40, 60),
                                      MakeRGBA(200, 100, 40, 120),
                                      MakeRGBA(200, 100, 40, 180),
                                      target,
                                      target};
  EXPECT_EQ(seen, expected);
  // Frames 2 to 7 are drawn after updates 1 to 6; a mask of alpha 0 draws nothing.
  EXPECT_EQ(drawn, std::vector<RGBA>(expected.begin() + 1, expected.end() - 1));
}

TEST_F(MapEngineTest, AColourMaskOfZeroFramesShowsAtOnceAndStartingTheEngineClearsIt) {
  const RGBA red = MakeRGBA(255, 0, 0, 128);
  engine.SetColorMask(red, 0);
  EXPECT_EQ(engine.GetColorMask(), red);
  ASSERT_TRUE(RunUpdates([&](int n) {
    EXPECT_EQ(engine.GetColorMask(), MakeRGBA(0, 0, 0, 0));
    engine.Exit();
  }));
}

// UpdateMapEngine and RenderMap from inside the scripts they would run again: those scripts
// are skipped while they run, so nothing recurses.
TEST_F(MapEngineTest, UpdateRenderAndRendererScriptsDoNotRunWhileTheyRun) {
  int updates = 0, renders = 0, renderers = 0;
  scripts.On("render", [&](ScriptRun&) {
    ++renders;
    return engine.Render();
  });
  scripts.On("renderer", [&](ScriptRun&) {
    ++renderers;
    return engine.Render();
  });
  ASSERT_TRUE(engine.SetRenderScript("render"));
  ASSERT_TRUE(RunUpdates([&](int n) {
    ++updates;
    if (n == 1) {
      EXPECT_TRUE(engine.SetLayerRenderer(0, "renderer"));
    }
    EXPECT_TRUE(engine.Update(false));
    if (n == 3) engine.Exit();
  }));
  EXPECT_EQ(updates, 3);
  // Frames 2 and 3 (the first is not drawn) each run the renderer and the render script twice:
  // once from the frame and once from the other's RenderMap.
  EXPECT_EQ(renders, 4);
  EXPECT_EQ(renderers, 4);
}

TEST_F(MapEngineTest, FailingUpdateRenderAndRendererScriptsEndTheEngineWithTheirText) {
  struct Case {
    const char* what;
    std::function<bool(CMapEngine&)> arrange;
    const char* error;
  };
  const Case cases[] = {
      {"update", [](CMapEngine& e) { return e.SetUpdateScript("fails"); },
       "Could not execute update script\nboom"},
      {"render", [](CMapEngine& e) { return e.SetRenderScript("fails"); },
       "Could not execute render script\nboom"},
      {"renderer of layer 1", [](CMapEngine& e) { return e.SetLayerRenderer(1, "fails"); },
       "Could not execute layer renderer 1\nboom"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    MapEngineRig rig;
    rig.scripts.On("fails", [](ScriptRun& run) {
      run.error = "boom";
      return false;
    });
    rig.scripts.On("arrange", [&](ScriptRun&) { return test.arrange(rig.engine); });
    rig.files.maps["test.rmp"] = [] {
      MapData map = MakeMap(2);
      map.entryScript = "arrange";
      return map;
    };
    EXPECT_FALSE(rig.engine.Execute("test.rmp", 60));
    EXPECT_EQ(rig.engine.GetErrorText(), test.error);
  }
}

TEST_F(MapEngineTest, UpdateAndRenderScriptsAreReplacedAndReleased) {
  ASSERT_TRUE(engine.SetUpdateScript("one"));
  ASSERT_TRUE(engine.SetRenderScript("two"));
  EXPECT_EQ(scripts.live, 2);
  EXPECT_FALSE(engine.SetUpdateScript("syntax error"));
  EXPECT_EQ(engine.GetErrorText(), "Could not compile update script");
  EXPECT_FALSE(engine.SetRenderScript("syntax error"));
  EXPECT_EQ(engine.GetErrorText(), "Could not compile render script");
  EXPECT_EQ(scripts.live, 0) << "the old scripts are gone even when the new do not compile";
}

// The edge scripts run in full updates only, default script first, while the camera stays
// beyond an edge of its layer (4 x 3 tiles of 4 pixels: 16 x 12 pixels).
TEST_F(MapEngineTest, EdgeScriptsRunInFullUpdatesWhileTheCameraIsBeyondAnEdge) {
  files.maps["test.rmp"] = [] {
    MapData map = MakeMap();
    map.edgeScripts = {"north", "east", "south", "west"};
    return map;
  };
  ASSERT_TRUE(engine.SetDefaultMapScript(SCRIPT_ON_LEAVE_MAP_WEST, "default west"));
  struct Step {
    int x, y;
    std::vector<std::string> runs;  // in the next full update
  };
  const Step steps[] = {
      {-1, 0, {"default west", "west"}},
      {-1, 0, {"default west", "west"}},
      {16, 12, {}},
      {17, 13, {"east", "south"}},
      {0, -1, {"north"}},
      {5, 5, {}},
  };
  size_t step = 0;
  std::vector<std::string> runs;
  ASSERT_TRUE(RunUpdates([&](int n) {
    if (n > 1) {
      scripts.runs.pop_back();  // the update script itself
      EXPECT_EQ(scripts.runs, steps[step].runs) << "step " << step;
      EXPECT_TRUE(engine.Update(false));
      EXPECT_EQ(scripts.runs, steps[step].runs) << "UpdateMapEngine runs no edge script";
      ++step;
    }
    scripts.runs.clear();
    if (step == std::size(steps)) {
      engine.Exit();
      return;
    }
    engine.GetCamera().x = steps[step].x;
    engine.GetCamera().y = steps[step].y;
  }));
}

}  // namespace
}  // namespace map_engine_test
