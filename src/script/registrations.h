#pragma once
// The registrations of the script layer's own part of the script API, one per binding file,
// and the form every registration takes. The shell lists every registration of every layer in
// the order the engine makes them (shell/script_registrations.cpp) and hands the list to
// CScriptEngine; later registrations can see earlier ones.
class ScriptRegistry;

struct ScriptRegistration {
  const char* name;  // in the message when it fails: "Could not register the script %s"
  bool (*run)(ScriptRegistry& registry);
};

// Constructible classes.
bool RegisterByteArrayClass(ScriptRegistry& registry);
bool RegisterLogClass(ScriptRegistry& registry);
bool RegisterRawFileClass(ScriptRegistry& registry);
bool RegisterFileClass(ScriptRegistry& registry);

// Static objects.
bool RegisterVardelObject(ScriptRegistry& registry);

// Global functions.
bool RegisterCoreFunctions(ScriptRegistry& registry);

// Global constants: read-only, permanent, not enumerable.
bool RegisterConstants(ScriptRegistry& registry);
