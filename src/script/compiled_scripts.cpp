#include "script/compiled_scripts.h"

#include "script/script.h"
#include "script/script_engine.h"

CScript* CompiledScripts::CompileScript(const std::string& source, std::string& error) {
  if (!script) return nullptr;
  CScript* compiled = script->Compile(source);
  if (!compiled) error = script->GetLastError();
  return compiled;
}

bool CompiledScripts::IsScriptRunning(CScript* compiled) {
  return compiled && compiled->IsRunning();
}

// Execute holds a reference of its own, so the owner may release the script while it runs.
bool CompiledScripts::ExecuteScript(CScript* compiled, bool& stop, std::string& error) {
  stop = false;
  if (!compiled || !script) return false;
  const bool succeeded = compiled->Execute(stop);
  if (!succeeded) error = script->GetLastError();
  return succeeded;
}

void CompiledScripts::DestroyScript(CScript* compiled) {
  if (compiled) compiled->Release();
}
