// Key and joystick-button bindings made through Input.keyboard and a Joystick of one virtual
// joystick of SDL's: their reports, and buttons pressed while the map engine runs.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "host/message_pump.h"
#include "map_messages/map_message_test.h"
#include "messages/virtual_joystick.h"
#include "platform/input.h"

namespace map_message_test {
namespace {

constexpr int kKeyA = 29;

// "maps/plain.rmp": one layer of 2 x 2 tiles.
void WritePlainMap() {
  std::filesystem::create_directories(BaseDirectory() / "game/maps");
  MapData map;
  map.tileset = Tileset(16, 16);
  map.tileset.AppendTiles(1);
  MapLayer layer;
  layer.Resize(2, 2);
  map.layers.push_back(layer);
  ASSERT_TRUE(map.Save("maps/plain.rmp", HostFileSystem()));
}

class BindingMessageTest : public MapMessageTest {
protected:
  static void SetUpTestSuite() {
    WritePlainMap();
    message_test::VirtualJoystick::Attach();
  }
  static void TearDownTestSuite() { message_test::VirtualJoystick::Detach(); }
};

const char kSetup[] = "var joystick = Input.joysticks[0], keyboard = Input.keyboard;\n";

// The report of a script that does not compile: the script engine gives it from the line of
// the script that bound it, and the binding's failure carries it (so has no header of its own).
const std::string kCompileError =
    "Script error in 'case.js', line: 1\n\nSyntaxError: expected expression, got end of "
    "script\n";
const std::string kDownFailed =
    "Input.keyboard.bindKey() failed\nOnKeyDown script compile failed "
    "in BindKey()\n" +
    kCompileError;
const std::string kUpFailed =
    "Joystick.bindButton() failed\nOnKeyUp script compile failed in "
    "BindJoystickButton()\n" +
    kCompileError;

const MessageCase kCases[] = {
    {"keyboard.unbindKey(KEY_A);",
     "Input.keyboard.unbindKey() failed\nUnbindKey() called on an unbound key"},
    {"keyboard.bindKey(KEY_A, 'a()', 'b()'); keyboard.unbindKey(KEY_A); keyboard.unbindKey(KEY_A);",
     "Input.keyboard.unbindKey() failed\nUnbindKey() called on an unbound key"},
    {"keyboard.bindKey(KEY_A, '(', '');", kDownFailed.c_str(), nullptr, kCaseFile, 1, nullptr,
     kCompileError.c_str()},
    {"keyboard.bindKey(KEY_A);", "vsInputKeyboardBindKey called with less than 3 parameters"},
    {"keyboard.unbindKey({});",
     "vsInputKeyboardUnbindKey - Argument 0, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
    {"joystick.unbindButton(0);",
     "Joystick.unbindButton() failed\nUnbindJoystickButton() called on an unbound joystick"},
    // The joystick's record stays once made.
    {"joystick.bindButton(0, '', ''); joystick.unbindButton(0); joystick.unbindButton(0);",
     "Joystick.unbindButton() failed\nUnbindJoystickButton() called on an unbound button"},
    {"joystick.bindButton(2, '', ''); joystick.unbindButton(1);",
     "Joystick.unbindButton() failed\nUnbindJoystickButton() called on an unbound button"},
    {"joystick.bindButton(0, '', '(');", kUpFailed.c_str(), nullptr, kCaseFile, 1, nullptr,
     kCompileError.c_str()},
};

TEST_F(BindingMessageTest, Messages) { ExpectMessages(kCases, kSetup); }

// A bind that fails leaves the key or button unbound, also when it was bound before; a
// button that was bound is unbound then, but its joystick keeps its record.
TEST_F(BindingMessageTest, AFailedBindLeavesNothingBound) {
  MapRun run;
  ASSERT_TRUE(run.script.Evaluate(kSetup, "setup.js")) << run.script.GetLastError();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(
      run.script.Evaluate("keyboard.bindKey(KEY_A, '', '');"
                          "joystick.bindButton(1, '', '');",
                          kCaseFile));
  EXPECT_TRUE(run.mapEngine.IsKeyBound(kKeyA));
  EXPECT_FALSE(run.script.Evaluate("keyboard.bindKey(KEY_A, '', '(');", kCaseFile));
  EXPECT_FALSE(run.script.Evaluate("joystick.bindButton(1, '(', '');", kCaseFile));
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(run.mapEngine.IsKeyBound(kKeyA));
  EXPECT_FALSE(run.mapEngine.UnbindJoystickButton(0, 1));
  EXPECT_EQ(run.mapEngine.GetErrorText(), "UnbindJoystickButton() called on an unbound button");
}

// The virtual joystick's buttons, moved at the window's pump points while the map engine runs.
struct ButtonPlay {
  static inline int pumps = 0;
  static void AtPump() {
    SDL_Joystick* device = message_test::VirtualJoystick::Device();
    ++pumps;
    if (pumps == 150) SDL_JoystickSetVirtualButton(device, 1, SDL_PRESSED);
    if (pumps == 300) SDL_JoystickSetVirtualButton(device, 0, SDL_RELEASED);
    if (pumps == 450) SDL_JoystickSetVirtualButton(device, 1, SDL_RELEASED);
  }
};

// Button 0 is held when it is bound (as the input layer saw it last), so only its release
// fires; button 1 goes down and up while the engine runs, and its up script ends the map
// engine; button 2 is never touched.
TEST_F(BindingMessageTest, ButtonsFireOnTheirChangesWhileTheMapEngineRuns) {
  SDL_JoystickSetVirtualButton(message_test::VirtualJoystick::Device(), 0, SDL_PRESSED);
  MapRun run;
  const char kScript[] =
      "var fired = [], frames = 0, held = joystick.buttons[0];\n"
      "joystick.bindButton(0, 'fired.push(\"0 down\")', 'fired.push(\"0 up\")');\n"
      "joystick.bindButton(1, 'fired.push(\"1 down \" + frames)', "
      "'fired.push(\"1 up \" + frames); ExitMapEngine()');\n"
      "joystick.bindButton(2, 'fired.push(\"2 down\")', 'fired.push(\"2 up\")');\n"
      "SetUpdateScript('if (++frames == 3000) ExitMapEngine()');\n"
      "MapEngine('plain.rmp', 1000);\n";
  ButtonPlay::pumps = 0;
  SetBeforePumpHook(ButtonPlay::AtPump);
  testing::internal::CaptureStdout();
  const bool succeeded = run.script.Evaluate(std::string(kSetup) + kScript, kCaseFile);
  const std::string printed = testing::internal::GetCapturedStdout();
  SetBeforePumpHook(nullptr);
  ASSERT_TRUE(succeeded) << run.script.GetLastError() << printed;
  ExpectAfterwards(run, "held && fired.length === 3 && fired[1] === '0 up'");
  ExpectAfterwards(run, "/^1 down \\d+$/.test(fired[0]) && /^1 up \\d+$/.test(fired[2])");
  ExpectAfterwards(run, "+fired[0].split(' ')[2] < +fired[2].split(' ')[2] && frames < 3000");
}

}  // namespace
}  // namespace map_message_test
