#pragma once
// ScriptHandle: one reference to a compiled script, released through the engine services that
// compiled it when the handle lets it go. The map engine keeps every script it holds in one.
#include <utility>

#include "script/engine_services.h"

class ScriptHandle {
public:
  ScriptHandle() = default;
  // Takes over the reference that `script` (null for none) came with from `scripts`.
  ScriptHandle(ICompiledScripts& scripts, CScript* script) : scripts(&scripts), script(script) {}
  ~ScriptHandle() { Reset(); }

  ScriptHandle(ScriptHandle&& other) noexcept
      : scripts(other.scripts), script(std::exchange(other.script, nullptr)) {}
  ScriptHandle& operator=(ScriptHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      scripts = other.scripts;
      script = std::exchange(other.script, nullptr);
    }
    return *this;
  }
  ScriptHandle(const ScriptHandle&) = delete;
  ScriptHandle& operator=(const ScriptHandle&) = delete;

  CScript* Get() const { return script; }
  explicit operator bool() const { return script != nullptr; }

  // Releases the script; the handle holds none afterwards.
  void Reset() {
    if (CScript* released = std::exchange(script, nullptr)) scripts->DestroyScript(released);
  }

private:
  ICompiledScripts* scripts = nullptr;
  CScript* script = nullptr;
};
