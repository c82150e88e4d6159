/*
 * Turns changes of joystick button state into script runs. A joystick needs its record from
 * AddRecord before Bind has any effect; Step then compares the stored states with what the devices
 * report and runs the down or up script of a button that changed. Bindings and states share a
 * record, so states are followed for unbound buttons too.
 */
#include "map/joystick_bindings.h"

#include <algorithm>
#include <utility>

#include "map/map_devices.h"

namespace {

bool IsJoystick(int joystick, IMapDevices& devices) {
  return joystick >= 0 && joystick < devices.GetNumJoysticks();
}

}  // namespace

void JoystickBindings::AddRecord(int joystick, IMapDevices& devices) {
  if (HasRecord(joystick)) return;
  Record record{joystick, ScriptBindings(), {}};
  // Starting from the present states keeps a button that is already held from looking like a new
  // press in the next Step.
  if (IsJoystick(joystick, devices)) {
    const int buttons = devices.GetNumJoystickButtons(joystick);
    for (int button = 0; button < buttons; ++button) {
      record.states.push_back(devices.IsJoystickButtonPressed(joystick, button));
    }
  }
  records.push_back(std::move(record));
}

void JoystickBindings::Bind(int joystick, int button, ScriptHandle down, ScriptHandle up) {
  const int index = IndexOf(joystick);
  // Without a record nothing is bound, and both handles end with this call.
  if (index >= 0) records[index].buttons.Bind(button, std::move(down), std::move(up));
}

bool JoystickBindings::Unbind(int joystick, int button) {
  const int index = IndexOf(joystick);
  return index >= 0 && records[index].buttons.Unbind(button);
}

// Records are only ever appended, so a record keeps its place while scripts run; it is taken
// again by that place after every script, as appending may move it in memory.
bool JoystickBindings::Step(IMapDevices& devices,
                            const std::function<bool(CScript*, bool down)>& run) {
  // The size is read again each round, so a record that a script appends is still reached in this
  // step.
  for (size_t r = 0; r < records.size(); ++r) {
    const int joystick = records[r].joystick;
    if (!IsJoystick(joystick, devices)) continue;
    const int buttons = std::max(0, devices.GetNumJoystickButtons(joystick));
    records[r].states.resize(size_t(buttons), false);
    for (int button = 0; button < buttons; ++button) {
      const bool down = devices.IsJoystickButtonPressed(joystick, button);
      Record& record = records[r];
      if (record.states[button] == down) continue;
      // Stored before the script runs, so the same change is not reported again, even when the run
      // fails.
      record.states[button] = down;
      CScript* script = record.buttons.GetScript(button, down);
      if (script && !run(script, down)) return false;
    }
  }
  return true;
}

int JoystickBindings::IndexOf(int joystick) const {
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].joystick == joystick) return static_cast<int>(i);
  }
  return -1;
}
