// The global integer constants: read-only, permanent and not enumerable, so an assignment
// leaves them unchanged.
#include <iterator>

#include <js/PropertyAndElement.h>

#include "platform/keys.h"
#include "script/registrations.h"
#include "script/script_registry.h"

namespace {

// One global's name and the 32-bit value it gets. The name must outlive registration only, and
// string literals do.
struct IntegerConstant {
  const char* name;
  int value;
};

// Values are unique only within a blank-line group: SYSTEM_FONT, BLEND and LINE_MULTIPLE are all
// 0, so a number means nothing without its group.
constexpr IntegerConstant kConstantsBeforeKeys[] = {
    {"SYSTEM_FONT", 0},
    {"SYSTEM_ARROW", 1},
    {"SYSTEM_UPARROW", 2},
    {"SYSTEM_DOWNARROW", 3},
    {"SYSTEM_WINDOWSTYLE", 4},

    {"BLEND", 0},
    {"REPLACE", 1},
    {"RGB_ONLY", 2},
    {"ALPHA_ONLY", 3},
    {"ADD", 4},
    {"SUBTRACT", 5},
    {"MULTIPLY", 6},
    {"AVERAGE", 7},
    {"INVERT", 8},

    {"LINE_MULTIPLE", 0},
    {"LINE_STRIP", 1},
    {"LINE_LOOP", 2},
};

// The two SCRIPT_ groups number separately, so SCRIPT_ON_CREATE and SCRIPT_ON_ENTER_MAP are both
// 0. The COMMAND_FACE_ values run clockwise from north in eighths of a turn (north 2, east 4,
// south 6, west 8), while the COMMAND_MOVE_ values have just the four main directions, 10 to 13.
constexpr IntegerConstant kConstantsAfterKeys[] = {
    {"EVENT_KEY_DOWN", 0},
    {"EVENT_KEY_UP", 1},
    {"EVENT_MOUSE_BUTTON_DOWN", 2},
    {"EVENT_MOUSE_BUTTON_UP", 3},
    {"EVENT_MOUSE_WHEEL", 4},
    {"EVENT_USER", 5},

    {"MOUSE_LEFT", 0},
    {"MOUSE_MIDDLE", 1},
    {"MOUSE_RIGHT", 2},
    {"MOUSE_WHEEL_UP", 3},
    {"MOUSE_WHEEL_DOWN", 4},

    {"JOYSTICK_AXIS_X", 0},
    {"JOYSTICK_AXIS_Y", 1},
    {"JOYSTICK_AXIS_Z", 2},
    {"JOYSTICK_AXIS_R", 3},

    {"COMMAND_WAIT", 0},
    {"COMMAND_ANIMATE", 1},
    {"COMMAND_FACE_NORTH", 2},
    {"COMMAND_FACE_NORTHEAST", 3},
    {"COMMAND_FACE_EAST", 4},
    {"COMMAND_FACE_SOUTHEAST", 5},
    {"COMMAND_FACE_SOUTH", 6},
    {"COMMAND_FACE_SOUTHWEST", 7},
    {"COMMAND_FACE_WEST", 8},
    {"COMMAND_FACE_NORTHWEST", 9},
    {"COMMAND_MOVE_NORTH", 10},
    {"COMMAND_MOVE_EAST", 11},
    {"COMMAND_MOVE_SOUTH", 12},
    {"COMMAND_MOVE_WEST", 13},

    {"SCRIPT_ON_CREATE", 0},
    {"SCRIPT_ON_DESTROY", 1},
    {"SCRIPT_ON_ACTIVATE_TOUCH", 2},
    {"SCRIPT_ON_ACTIVATE_TALK", 3},
    {"SCRIPT_COMMAND_GENERATOR", 4},

    {"SCRIPT_ON_ENTER_MAP", 0},
    {"SCRIPT_ON_LEAVE_MAP", 1},
    {"SCRIPT_ON_LEAVE_MAP_NORTH", 2},
    {"SCRIPT_ON_LEAVE_MAP_EAST", 3},
    {"SCRIPT_ON_LEAVE_MAP_SOUTH", 4},
    {"SCRIPT_ON_LEAVE_MAP_WEST", 5},
};

bool DefineConstant(JSContext* cx, JS::HandleObject global, const char* name, int value) {
  // Leaving out JSPROP_ENUMERATE is what keeps the constant out of a for-in loop over the global
  // object.
  return JS_DefineProperty(cx, global, name, value, JSPROP_READONLY | JSPROP_PERMANENT);
}

// Takes a half-open pointer range, so tables of different lengths share this loop; both pointers
// must belong to the same array.
bool DefineConstants(JSContext* cx, JS::HandleObject global,
                     const IntegerConstant* begin, const IntegerConstant* end) {
  for (const IntegerConstant* constant = begin; constant != end; ++constant) {
    // The first failure ends the loop, and constants defined before it stay on the global object.
    if (!DefineConstant(cx, global, constant->name, constant->value)) return false;
  }
  return true;
}

}  // namespace

// Defines the first table, then the key codes, then the second table; false as soon as one
// definition fails.
bool RegisterConstants(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  if (!DefineConstants(cx, global, std::begin(kConstantsBeforeKeys),
                       std::end(kConstantsBeforeKeys))) {
    return false;
  }
  // Key names and codes come straight from the platform's key table, so an entry added there
  // becomes a script constant without a change here.
  for (const KeyInfo& key : kKeys) {
    if (!DefineConstant(cx, global, key.name, key.code)) return false;
  }
  return DefineConstants(cx, global, std::begin(kConstantsAfterKeys),
                         std::end(kConstantsAfterKeys));
}
