// The loop of the map engine on a hand-turned clock: which passes are drawn, how it waits,
// Escape and F1, re-synchronising after long scripts.
#include <string>

#include "map/map_engine_fakes.h"

namespace map_engine_test {
namespace {

const std::string kTenUndrawn(10, '-');

TEST_F(MapEngineTest, TheFirstPassIsNotDrawnAndEveryLaterOneWaitsForItsTime) {
  std::vector<long long> times;
  EXPECT_EQ(Passes(5, [&](int) { times.push_back(devices.timer.now); }), "-DDDD");
  // A frame at 60 frames per second lasts 1000/60 ms: each drawn pass ends at the first
  // millisecond of the next frame's time.
  EXPECT_EQ(times, (std::vector<long long>{1000, 1017, 1034, 1050, 1067}));
  // Two sleeps at most per frame: it never spins.
  EXPECT_LE(devices.timer.sleeps, 8);
}

// Without an update script (which re-synchronises when late) and with Escape ending the run
// after the 35th update.
TEST_F(MapEngineTest, ARenderSlowerThanAFrameDrawsEveryEleventhFrameAndUpdatesEveryFrame) {
  TakesTime("render", 1000);
  ASSERT_TRUE(engine.SetRenderScript("render"));
  devices.keys = [](int step) {
    return step == AfterUpdate(35) ? Held({kKeyEscape}) : KeySnapshot();
  };
  std::string passes(35, '-');
  // Pass p presents after p UpdateInput calls: the start's and those of p - 1 input steps.
  devices.onPresent = [&] { passes.at(size_t(devices.inputSteps) - 1) = 'D'; };
  ASSERT_TRUE(engine.Execute("test.rmp", 60));
  EXPECT_EQ(devices.inputSteps, AfterUpdate(35));
  EXPECT_EQ(passes, "-D" + kTenUndrawn + "D" + kTenUndrawn + "D" + kTenUndrawn + "D");
}

// A script that takes a second would leave ten frames undrawn; after it the next frame is due
// at once instead, so one frame goes undrawn and drawing goes on.
TEST_F(MapEngineTest, LongScriptsResynchronise) {
  struct Case {
    const char* what;
    std::function<void(MapEngineRig&)> arrange;
    std::function<void(MapEngineRig&, int update)> during;
    const char* passes;
  };
  const Case cases[] = {
      {"a key script after update 4",
       [](MapEngineRig& r) {
         ASSERT_TRUE(r.engine.BindKey(kKeyA, "slow", ""));
         r.devices.keys = [](int step) {
           return step >= AfterUpdate(4) ? Held({kKeyA}) : KeySnapshot();
         };
       },
       [](MapEngineRig&, int) {}, "-DDD-DDD"},
      {"an edge script in update 5",
       [](MapEngineRig& r) {
         r.files.maps["test.rmp"] = [] {
           MapData map = MakeMap();
           map.edgeScripts[EDGE_WEST] = "edge";
           return map;
         };
         r.scripts.On("edge", [&r](ScriptRun&) {
           r.devices.timer.now += 1000;
           r.engine.GetCamera().x = 0;
           return true;
         });
       },
       [](MapEngineRig& r, int update) {
         if (update == 4) r.engine.GetCamera().x = -1;
       },
       "-DDDD-DD"},
      {"a delayed script in update 5", [](MapEngineRig&) {},
       [](MapEngineRig& r, int update) {
         if (update == 4) {
           EXPECT_TRUE(r.engine.SetDelayScript(0, "slow"));
         }
       },
       "-DDDD-DD"},
      {"the update script of update 4", [](MapEngineRig&) {},
       [](MapEngineRig& r, int update) {
         if (update == 4) r.devices.timer.now += 1000;
       },
       "-DDD-DDD"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    MapEngineRig rig;
    rig.TakesTime("slow", 1000);
    test.arrange(rig);
    EXPECT_EQ(rig.Passes(8, [&](int update) { test.during(rig, update); }), test.passes);
  }
}

TEST_F(MapEngineTest, EscapeEndsTheEngineAfterTheCurrentFrameUnlessItIsBound) {
  files.maps["test.rmp"] = [] {
    MapData map = MakeMap();
    map.exitScript = "exit";
    return map;
  };
  devices.keys = [](int step) {
    return step >= AfterUpdate(3) ? Held({kKeyEscape}) : KeySnapshot();
  };
  int updates = 0;
  ASSERT_TRUE(RunUpdates([&](int update) { updates = update; }));
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(scripts.RunsOf("exit"), 1);

  ASSERT_TRUE(engine.BindKey(kKeyEscape, "", ""));
  devices.inputSteps = 0;
  ASSERT_TRUE(RunUpdates([&](int update) {
    updates = update;
    if (update == 6) engine.Exit();
  }));
  EXPECT_EQ(updates, 6);
  ASSERT_TRUE(engine.UnbindKey(kKeyEscape));
  devices.inputSteps = 0;
  ASSERT_TRUE(RunUpdates([&](int update) { updates = update; }));
  EXPECT_EQ(updates, 3);
}

TEST_F(MapEngineTest, F1TurnsFrameLimitingOffAndOnAgain) {
  // F1 goes down in the input steps after updates 3 and 8. Without limiting every pass draws and
  // nothing waits; turned on again, the next frame is due at once.
  devices.keys = [](int step) {
    return step == AfterUpdate(3) || step == AfterUpdate(8) ? Held({kKeyF1}) : KeySnapshot();
  };
  std::string sleeps;
  int before = 0;
  const std::string passes = Passes(11, [&](int) {
    sleeps += devices.timer.sleeps > before ? 'S' : '.';
    before = devices.timer.sleeps;
  });
  EXPECT_EQ(passes, "-DDDDDDD-DD");
  EXPECT_EQ(sleeps, ".SS......SS");
}

}  // namespace
}  // namespace map_engine_test
