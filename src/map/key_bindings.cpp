/*
 * Keeps a pair of scripts per key code in a map; Bind fills or overwrites the pair, and the
 * getters look it up without adding an entry for an unbound key.
 */
#include "map/key_bindings.h"

#include <utility>

void KeyBindings::Bind(int key, ScriptHandle down, ScriptHandle up) {
  // Indexing creates an empty pair for a new key, so first binding and rebinding take the same
  // path.
  Pair& pair = bindings[key];
  pair.down = std::move(down);
  pair.up = std::move(up);
}

bool KeyBindings::Unbind(int key) {
  const auto found = bindings.find(key);
  if (found == bindings.end()) return false;
  // The pair leaves the table before its scripts are released.
  Pair released = std::move(found->second);
  bindings.erase(found);
  return true;
}

CScript* KeyBindings::GetDownScript(int key) const {
  const auto found = bindings.find(key);
  return found == bindings.end() ? nullptr : found->second.down.Get();
}

CScript* KeyBindings::GetUpScript(int key) const {
  const auto found = bindings.find(key);
  return found == bindings.end() ? nullptr : found->second.up.Get();
}
