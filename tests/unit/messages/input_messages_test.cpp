// The reports of the Input object: mouse buttons, players, the event queue and the keyboard.
#include "messages/message_test.h"

namespace message_test {
namespace {

// The players' errors are the map engine's texts after a line; the failures of key bindings
// and of attaching a person end in a line feed, so they have no header.
const MessageCase kCases[] = {
    {"Input.mouse.buttons[3];", "Input.mouse.buttons[] failed: invalid mouse button"},
    {"Input.players[4];", "Input.players[] failed\nPlayer index must be less than four"},
    {"Input.players[-1];", "Input.players[] failed\nPlayer index must be greater than zero"},
    {"Input.players[-1] = 'hero';",
     "Input.players[] failed: player index must be between 0 and 3 inclusive"},
    {"Input.players[4] = '';",
     "Input.players[] failed: player index must be between 0 and 3 inclusive"},
    {"Input.players[0] = 'hero';", "Input.players[] failed to attach player input\n"},
    {"Input.events.push({type: EVENT_USER});", "Input.events.push() failed: invalid object passed"},
    {"Input.events.push({type: '5', key: 1});",
     "Input.events.push() failed: invalid object passed"},
    {"Input.events.push(5);", "vsInputEventsPush - Argument 0, invalid Object...\n\"5\"",
     "Invalid object (parameter is not an object)"},
    {"Input.keyboard.keyToString(KEY_A);",
     "vsInputKeyboardKeyToString called with less than 2 parameters"},
    {"Input.keyboard.bindKey(KEY_A, '', '');", "Input.keyboard.bindKey() failed\n"},
    {"Input.keyboard.unbindKey(KEY_A);", "Input.keyboard.unbindKey() failed\n"},
    {"Input.keyboard.keyToString({}, true);",
     "vsInputKeyboardKeyToString - Argument 0, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
};

TEST_F(MessageTest, Input) { ExpectMessages(kCases); }

}  // namespace
}  // namespace message_test
