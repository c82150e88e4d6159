#pragma once
// Pairs of scripts bound to numbers: key codes, or the buttons of one joystick. The down script
// runs when the key or button goes down, the up script when it comes up.
#include <map>

#include "map/script_handle.h"

class ScriptBindings {
public:
  // Binds the pair to `number`, replacing (and releasing) a pair bound before.
  void Bind(int number, ScriptHandle down, ScriptHandle up);
  // Releases the pair of `number`; false when nothing is bound to it.
  bool Unbind(int number);
  bool IsBound(int number) const { return bindings.count(number) != 0; }
  // The down or up script bound to `number`; null when nothing is.
  CScript* GetScript(int number, bool down) const;

private:
  struct Pair {
    ScriptHandle down;
    ScriptHandle up;
  };
  std::map<int, Pair> bindings;
};
