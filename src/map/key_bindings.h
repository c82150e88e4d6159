#pragma once
// The scripts bound to keys: one pair (down, up) per bound key code. Bindings belong to the map
// engine, not to a map, so they survive map changes and the end of the map engine.
#include <map>

#include "map/script_handle.h"

class KeyBindings {
public:
  // Binds the pair to `key`, replacing (and releasing) a pair bound before.
  void Bind(int key, ScriptHandle down, ScriptHandle up);
  // Releases the pair of `key`; false when the key is not bound.
  bool Unbind(int key);
  bool IsBound(int key) const { return bindings.count(key) != 0; }
  // The script of a bound key; null for a key that is not bound.
  CScript* GetDownScript(int key) const;
  CScript* GetUpScript(int key) const;

private:
  struct Pair {
    ScriptHandle down;
    ScriptHandle up;
  };
  std::map<int, Pair> bindings;
};
