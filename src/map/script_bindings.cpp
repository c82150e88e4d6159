/*
 * Holds script pairs in a map keyed by number; moving handles in and out of it transfers the
 * script references.
 */
#include "map/script_bindings.h"

#include <utility>

void ScriptBindings::Bind(int number, ScriptHandle down, ScriptHandle up) {
  Pair& pair = bindings[number];
  pair.down = std::move(down);
  pair.up = std::move(up);
}

bool ScriptBindings::Unbind(int number) {
  const auto found = bindings.find(number);
  if (found == bindings.end()) return false;
  // The pair leaves the table before its scripts are released.
  Pair released = std::move(found->second);
  bindings.erase(found);
  return true;
}

CScript* ScriptBindings::GetScript(int number, bool down) const {
  const auto found = bindings.find(number);
  if (found == bindings.end()) return nullptr;
  // Null also comes back for a bound number whose chosen handle holds no script.
  return down ? found->second.down.Get() : found->second.up.Get();
}
