/*
 * Runs a compiled script as one bracketed engine run and derives its result from the engine's last
 * error and stop flag.
 */
#include "script/script.h"

#include <js/CompilationAndEvaluation.h>

#include "script/script_engine.h"
#include "host/message_pump.h"

CScript::CScript(CScriptEngine* engine, JSScript* compiled)
    : engine(engine), script(engine->GetContext(), compiled) {}

CScript::~CScript() = default;

void CScript::Release() {
  if (--references == 0) delete this;
}

bool CScript::Execute(bool& stop) {
  // Holding a reference for the run lets the owner release the script while it runs.
  AddRef();
  bool wasRunning = running;
  running = true;
  // Preset so that a run failing with no exception pending still counts as failed; a failed run
  // passes as success only when lastError was emptied meanwhile.
  engine->lastError = "Unspecified Error";
  PumpMessages();
  JS::RootedValue result(engine->context);
  engine->BeginRun();
  bool executed = engine->EndRun(JS_ExecuteScript(engine->context, script, &result));
  stop = engine->stopRequested;
  running = wasRunning;
  bool succeeded = executed || engine->lastError.empty();
  Release();
  return succeeded;
}
