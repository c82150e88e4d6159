// The Joystick objects, on one virtual joystick of SDL's: their reports, their state, and a
// Joystick whose methods convert arguments that run script.
#include <SDL.h>

#include "messages/message_test.h"
#include "messages/virtual_joystick.h"
#include "platform/input.h"

namespace message_test {
namespace {

class JoystickTest : public MessageTest {
protected:
  static void SetUpTestSuite() { VirtualJoystick::Attach(); }
  static void TearDownTestSuite() { VirtualJoystick::Detach(); }
};

const char kSetup[] = "var joystick = Input.joysticks[0];\n";

const MessageCase kCases[] = {
    {"joystick.bindButton(0, '', '');", "Joystick.bindButton() failed\n"},
    {"joystick.unbindButton(0);", "Joystick.unbindButton() failed\n"},
    {"joystick.bindButton(0, '');", "vsInputJoystickBindButton called with less than 3 parameters"},
    {"joystick.unbindButton();",
     "vsInputJoystickUnbindButton called with less than 1 parameters"},
    {"joystick.bindButton({}, '', '');",
     "vsInputJoystickBindButton - Argument 0, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
    // `this` is checked before the count.
    {"joystick.unbindButton.call({});", "vsInputJoystickUnbindButton called on invalid object"},
    {"({bind: joystick.bindButton}).bind(0, '', '');",
     "vsInputJoystickBindButton called on invalid object"},
    // Every argument is converted first, whatever its conversion does with the Joystick;
    // the method then reports its own failure.
    {"joystick.bindButton(1, {toString: function () { joystick = null; GarbageCollect();"
     " ++converted; return 'down'; }}, {toString: function () { GarbageCollect(); ++converted;"
     " return 'up'; }});",
     "Joystick.bindButton() failed\n", nullptr, kCaseFile, 1,
     "converted === 2 && Input.joysticks[0].id === 0"},
};

TEST_F(JoystickTest, Messages) {
  ExpectMessages(kCases, std::string(kSetup) + "var converted = 0;\n");
}

TEST_F(JoystickTest, ObjectsShowTheJoystick) {
  SDL_JoystickSetVirtualButton(VirtualJoystick::Device(), 1, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(VirtualJoystick::Device(), 0, SDL_JOYSTICK_AXIS_MAX);
  ScriptRun run;
  ASSERT_TRUE(run.script.Evaluate(kSetup, "setup.js")) << run.script.GetLastError();
  for (const char* condition : {
           "Input.joysticks.length === 1 && Input.joysticks[0] === joystick",
           "joystick.id === 0 && Object.keys(joystick).join() === 'id'",
           "joystick.buttons.length === 3 && joystick.axes.length === 2",
           "joystick.buttons[0] === false && joystick.buttons[1] === true",
           // Button numbers are taken modulo 32.
           "joystick.buttons[33] === true",
           // A centred stick reads about 0; an axis past the R axis reads 0.
           "joystick.axes[0] === 1 && Math.abs(joystick.axes[1]) < 1e-4",
           "joystick.axes[4] === 0",
           // Joysticks are made by Input alone, as plain objects with methods of their own.
           "typeof Joystick === 'undefined'",
           "Object.getPrototypeOf(joystick) === Object.prototype",
           "joystick.hasOwnProperty('bindButton') && joystick.bindButton.length === 3",
       }) {
    ExpectAfterwards(run, condition);
  }
  SDL_JoystickSetVirtualButton(VirtualJoystick::Device(), 1, SDL_RELEASED);
  ExpectAfterwards(run, "joystick.buttons[1] === false");
}

}  // namespace
}  // namespace message_test
