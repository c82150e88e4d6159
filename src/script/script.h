#pragma once
// CScript: a compiled script kept by another subsystem (person, zone, trigger and key
// scripts). Reference-counted; the compiled code stays rooted while it is referenced.
#include <jsapi.h>

class CScriptEngine;

class CScript {
public:
  CScript(CScriptEngine* engine, JSScript* script);
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  // Runs the script once; `stop` receives the engine's stopRequested. True when it
  // succeeded or stopped without an error.
  bool Execute(bool& stop);
  bool IsRunning() const { return running; }
  void AddRef() { ++references; }
  void Release();  // the last release frees the script

private:
  ~CScript();
  CScriptEngine* engine;
  JS::PersistentRootedScript script;
  int references = 1;
  bool running = false;
};
