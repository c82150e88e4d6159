#pragma once
// The compiled scripts of a run, made and run by its script engine: what the map engine and
// other subsystems that keep small scripts reach through ICompiledScripts. Until an engine is
// set nothing compiles or runs.
#include <string>

#include "script/engine_services.h"

class CScriptEngine;

class CompiledScripts final : public ICompiledScripts {
public:
  void SetEngine(CScriptEngine* engine) { script = engine; }

  CScript* CompileScript(const std::string& source, std::string& error) override;
  bool IsScriptRunning(CScript* compiled) override;
  bool ExecuteScript(CScript* compiled, bool& stop, std::string& error) override;
  void DestroyScript(CScript* compiled) override;

private:
  CScriptEngine* script = nullptr;
};
