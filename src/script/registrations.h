#pragma once
// The registrations of the script layer's own part of the script API, one per binding file,
// and the form every registration takes. The shell lists every registration of every layer in
// the order the engine makes them (shell/script_registrations.cpp) and hands the list to
// CScriptEngine; later registrations can see earlier ones.
#include <jsapi.h>

struct ScriptRegistration {
  const char* name;  // in the message when it fails: "Could not register the script %s"
  bool (*run)(JSContext* cx, JS::HandleObject global);
};

// Constructible classes.
bool RegisterByteArrayClass(JSContext* cx, JS::HandleObject global);
bool RegisterLogClass(JSContext* cx, JS::HandleObject global);
bool RegisterRawFileClass(JSContext* cx, JS::HandleObject global);
bool RegisterFileClass(JSContext* cx, JS::HandleObject global);

// Static objects.
bool RegisterVardelObject(JSContext* cx, JS::HandleObject global);

// Global functions.
bool RegisterCoreFunctions(JSContext* cx, JS::HandleObject global);

// Global constants: read-only, permanent, not enumerable.
bool RegisterConstants(JSContext* cx, JS::HandleObject global);
