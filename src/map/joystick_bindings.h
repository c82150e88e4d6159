#pragma once
// The scripts bound to joystick buttons: one record per joystick that ever had a button bound,
// in the order they were first bound, each with the pairs bound to its buttons and the state
// last seen of every one of its buttons, bound or not. Records stay for the life of the map
// engine, across maps and runs.
#include <functional>
#include <vector>

#include "map/script_bindings.h"

class IMapDevices;

class JoystickBindings {
public:
  // Makes the record of `joystick` when it has none: its button states are those the devices
  // report now (no buttons for an index that is no joystick).
  void AddRecord(int joystick, IMapDevices& devices);
  // Binds the pair to a button of a joystick that has a record, replacing (and releasing) the
  // pair bound before.
  void Bind(int joystick, int button, ScriptHandle down, ScriptHandle up);
  bool HasRecord(int joystick) const { return IndexOf(joystick) >= 0; }
  // Releases the pair of a button; false when it has none (or its joystick has no record).
  bool Unbind(int joystick, int button);

  // The button step of one frame, on the states of the devices' last input update: for each
  // record in order whose joystick exists, its states take the joystick's button count (new
  // buttons up), then every button from 0 upward whose state changed takes its new state, and
  // a bound one runs `run` with its down or up script. Stops at the first run that fails,
  // giving false. The scripts run may bind, unbind and add records; a button held down while
  // it was bound fires only at its next change.
  bool Step(IMapDevices& devices, const std::function<bool(CScript*, bool down)>& run);

private:
  struct Record {
    int joystick;
    ScriptBindings buttons;
    std::vector<bool> states;  // one per button, true while down
  };
  // The place of the joystick's record, -1 when it has none.
  int IndexOf(int joystick) const;

  std::vector<Record> records;
};
