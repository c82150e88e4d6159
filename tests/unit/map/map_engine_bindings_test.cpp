// Key and joystick-button bindings: binding and unbinding with their errors, and the input
// step running the bound scripts on the changes of keys and buttons.
#include <string>
#include <vector>

#include "map/map_engine_fakes.h"

namespace map_engine_test {
namespace {

class BindingTest : public MapEngineTest {
protected:
  // Scripts that write their own text into `seen` when they run.
  void Marking(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
      scripts.On(text, [this, text](ScriptRun&) {
        seen += std::string(" ") + text;
        return true;
      });
    }
  }
  // Runs until update `last`, writing each update's number into `seen` before `during` runs.
  bool RunUntil(
      int last, const std::function<void(int)>& during = [](int) {}) {
    return RunUpdates([&](int update) {
      seen += " " + std::to_string(update);
      during(update);
      if (update == last) engine.Exit();
    });
  }

  std::string seen;
};

TEST_F(BindingTest, ABoundKeyRunsItsScriptsOnceWhenItGoesDownAndOnceWhenItComesUp) {
  Marking({"down", "up"});
  ASSERT_TRUE(engine.BindKey(kKeyA, "down", "up"));
  // A is held from the input step after update 2 until the one after update 5.
  devices.keys = [](int step) {
    return step >= AfterUpdate(2) && step < AfterUpdate(5) ? Held({kKeyA}) : KeySnapshot();
  };
  ASSERT_TRUE(RunUntil(6));
  EXPECT_EQ(seen, " 1 2 down 3 4 5 up 6");
}

TEST_F(BindingTest, BindingsOutliveMapChangesAndRunsOfTheEngine) {
  files.maps["other.rmp"] = [] { return MakeMap(1, 2, 2, 2); };
  Marking({"down"});
  ASSERT_TRUE(engine.BindKey(kKeyA, "down", ""));
  ASSERT_TRUE(engine.BindJoystickButton(0, 0, "down", ""));
  devices.joysticks = {{false}};
  // The key and the button go down after update 2 of each run, the first run changing its map
  // in update 1, and come up after the run.
  const auto pressAfterUpdate2 = [this](int update) {
    if (update == 1 && !engine.ChangeMap("other.rmp")) ADD_FAILURE() << engine.GetErrorText();
    devices.joysticks[0][0] = update == 2;
  };
  devices.keys = [](int step) { return step == AfterUpdate(2) ? Held({kKeyA}) : KeySnapshot(); };
  ASSERT_TRUE(RunUntil(2, pressAfterUpdate2));
  devices.joysticks[0][0] = false;
  devices.inputSteps = 0;
  ASSERT_TRUE(RunUntil(2, pressAfterUpdate2));
  EXPECT_EQ(seen, " 1 2 down down 1 2 down down");
}

TEST_F(BindingTest, BindingAndUnbindingGiveTheirErrors) {
  const int liveBefore = scripts.live;
  const struct {
    const char* what;
    std::function<bool(CMapEngine&)> call;
    const char* error;
  } cases[] = {
      {"a down script that does not compile",
       [](CMapEngine& e) { return e.BindKey(kKeyA, "syntax error 1", ""); },
       "OnKeyDown script compile failed in BindKey()\nSyntaxError: syntax error 1"},
      {"an up script that does not compile",
       [](CMapEngine& e) { return e.BindKey(kKeyA, "", "syntax error 2"); },
       "OnKeyUp script compile failed in BindKey()\nSyntaxError: syntax error 2"},
      {"an unbound key", [](CMapEngine& e) { return e.UnbindKey(kKeyA); },
       "UnbindKey() called on an unbound key"},
      {"a button's down script that does not compile",
       [](CMapEngine& e) { return e.BindJoystickButton(0, 1, "syntax error 3", ""); },
       "OnKeyDown script compile failed in BindJoystickButton()\nSyntaxError: syntax error 3"},
      {"a button's up script that does not compile",
       [](CMapEngine& e) { return e.BindJoystickButton(0, 1, "", "syntax error 4"); },
       "OnKeyUp script compile failed in BindJoystickButton()\nSyntaxError: syntax error 4"},
      {"a joystick that never had a button bound",
       [](CMapEngine& e) { return e.UnbindJoystickButton(1, 0); },
       "UnbindJoystickButton() called on an unbound joystick"},
      // The failed binds above made the record of joystick 0.
      {"an unbound button", [](CMapEngine& e) { return e.UnbindJoystickButton(0, 1); },
       "UnbindJoystickButton() called on an unbound button"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_FALSE(test.call(engine));
    EXPECT_EQ(engine.GetErrorText(), test.error);
    EXPECT_EQ(scripts.live, liveBefore) << "nothing is kept of a failed bind";
  }
}

TEST_F(BindingTest, ABindReplacesThePairBoundBeforeAndAFailedOneLeavesNothingBound) {
  ASSERT_TRUE(engine.BindKey(kKeyA, "first down", "first up"));
  ASSERT_TRUE(engine.BindJoystickButton(0, 0, "first down", "first up"));
  EXPECT_EQ(scripts.live, 4);
  ASSERT_TRUE(engine.BindKey(kKeyA, "second down", "second up"));
  ASSERT_TRUE(engine.BindJoystickButton(0, 0, "second down", "second up"));
  EXPECT_EQ(scripts.live, 4) << "the first pairs are released";
  EXPECT_FALSE(engine.BindKey(kKeyA, "", "syntax error"));
  EXPECT_FALSE(engine.BindJoystickButton(0, 0, "syntax error", ""));
  EXPECT_EQ(scripts.live, 0);
  EXPECT_FALSE(engine.IsKeyBound(kKeyA));
  EXPECT_FALSE(engine.UnbindJoystickButton(0, 0));
  ASSERT_TRUE(engine.BindJoystickButton(0, 0, "", ""));
  EXPECT_TRUE(engine.UnbindJoystickButton(0, 0));
  EXPECT_EQ(scripts.live, 0);
}

TEST_F(BindingTest, AKeyOrButtonScriptThatFailsEndsTheEngine) {
  scripts.On("boom", [](ScriptRun& run) {
    run.error = "boom";
    return false;
  });
  const struct {
    const char* what;
    std::function<void(CMapEngine&)> bind;
    bool down;  // the key or button goes down; else it is held at the start and comes up
    const char* error;
  } cases[] = {
      {"key down", [](CMapEngine& e) { e.BindKey(kKeyA, "boom", ""); }, true,
       "Could not execute key down script\nboom"},
      {"key up", [](CMapEngine& e) { e.BindKey(kKeyA, "", "boom"); }, false,
       "Could not execute key up script\nboom"},
      {"button down", [](CMapEngine& e) { e.BindJoystickButton(0, 0, "boom", ""); }, true,
       "Could not execute button down script\nboom"},
      {"button up", [](CMapEngine& e) { e.BindJoystickButton(0, 0, "", "boom"); }, false,
       "Could not execute button up script\nboom"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    MapEngineRig rig;
    rig.scripts.behaviours = scripts.behaviours;
    rig.devices.joysticks = {{!test.down}};
    test.bind(rig.engine);
    const bool down = test.down;
    rig.devices.keys = [down](int step) {
      return (step >= AfterUpdate(2)) == down ? Held({kKeyA}) : KeySnapshot();
    };
    int updates = 0;
    EXPECT_FALSE(rig.RunUpdates([&](int update) {
      updates = update;
      rig.devices.joysticks[0][0] = (update >= 2) == down;
      if (update == 5) rig.engine.Exit();
    }));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(rig.engine.GetErrorText(), test.error);
    EXPECT_FALSE(rig.engine.IsRunning());
  }
}

// The engine runs a key script only from its input step, which no script can reach again, so
// the guard against a key script that is running already only shows with a script that says
// it is running.
TEST_F(BindingTest, AKeyScriptThatIsRunningAlreadyEndsTheEngine) {
  for (const bool down : {true, false}) {
    SCOPED_TRACE(down ? "down" : "up");
    MapEngineRig rig;
    rig.scripts.claimRunning = {"key script"};
    rig.engine.BindKey(kKeyA, down ? "key script" : "", down ? "" : "key script");
    rig.devices.keys = [down](int step) {
      return (step >= AfterUpdate(1)) == down ? Held({kKeyA}) : KeySnapshot();
    };
    EXPECT_FALSE(rig.RunUpdates([&](int update) {
      if (update == 3) rig.engine.Exit();
    }));
    EXPECT_EQ(rig.engine.GetErrorText(),
              down ? "Key down script already running!" : "Key up script already running!");
    EXPECT_EQ(rig.scripts.RunsOf("key script"), 0);
  }
}

// Joystick 0 has two buttons, button 1 held when it is bound; joystick 1 has a button but
// no record; joystick 3 does not exist.
TEST_F(BindingTest, ButtonsFireOnTheirChangesFromTheStatesTheyHadWhenBound) {
  Marking({"0 down", "0 up", "1 down", "1 up", "ghost down", "ghost up"});
  devices.joysticks = {{false, true}, {false}};
  ASSERT_TRUE(engine.BindJoystickButton(0, 0, "0 down", "0 up"));
  ASSERT_TRUE(engine.BindJoystickButton(0, 1, "1 down", "1 up"));
  ASSERT_TRUE(engine.BindJoystickButton(3, 0, "ghost down", "ghost up"));
  ASSERT_TRUE(RunUntil(5, [&](int update) {
    std::vector<bool>& buttons = devices.joysticks[0];
    if (update == 2) buttons[0] = true, devices.joysticks[1][0] = true;
    if (update == 3) buttons[1] = false;
    if (update == 4) buttons[0] = false, buttons[1] = true;
  }));
  EXPECT_EQ(seen, " 1 2 0 down 3 1 up 4 0 up 1 down 5");
}

// A button script binds buttons of many joysticks (their records are appended while the step
// walks the records) and unbinds its own button; the next button of the same step still
// fires, and the unbound one no more.
TEST_F(BindingTest, ButtonScriptsMayChangeTheBindingsWhileTheButtonsAreStepped) {
  Marking({"1 down", "0 up"});
  scripts.On("0 down", [this](ScriptRun&) {
    seen += " 0 down";
    for (int joystick = 1; joystick <= 20; ++joystick) {
      EXPECT_TRUE(engine.BindJoystickButton(joystick, 0, "", ""));
    }
    EXPECT_TRUE(engine.UnbindJoystickButton(0, 0));
    return true;
  });
  devices.joysticks = {{false, false}};
  ASSERT_TRUE(engine.BindJoystickButton(0, 0, "0 down", "0 up"));
  ASSERT_TRUE(engine.BindJoystickButton(0, 1, "1 down", ""));
  ASSERT_TRUE(RunUntil(3, [&](int update) { devices.joysticks[0] = {update == 1, update == 1}; }));
  EXPECT_EQ(seen, " 1 0 down 1 down 2 3");
  EXPECT_EQ(scripts.live, 1 + 2 + 2 * 20) << "the update script, button 1 and the new buttons";
}

}  // namespace
}  // namespace map_engine_test
