#pragma once
// Every registration of the script API, one per binding file. CScriptEngine calls them in
// this order when it is made; later registrations can see earlier ones.
#include <jsapi.h>

// Constructible classes (graphics/color_script.cpp, script/byte_array_script.cpp, ...).
bool RegisterColorClass(JSContext* cx, JS::HandleObject global);
bool RegisterByteArrayClass(JSContext* cx, JS::HandleObject global);
bool RegisterLogClass(JSContext* cx, JS::HandleObject global);
bool RegisterRawFileClass(JSContext* cx, JS::HandleObject global);
bool RegisterFileClass(JSContext* cx, JS::HandleObject global);
bool RegisterColorMatrixClass(JSContext* cx, JS::HandleObject global);
bool RegisterSurfaceClass(JSContext* cx, JS::HandleObject global);
bool RegisterImageClass(JSContext* cx, JS::HandleObject global);

// Static objects.
bool RegisterVardelObject(JSContext* cx, JS::HandleObject global);
bool RegisterScreenObject(JSContext* cx, JS::HandleObject global);
bool RegisterInputObject(JSContext* cx, JS::HandleObject global);

// Global functions.
bool RegisterCoreFunctions(JSContext* cx, JS::HandleObject global);

// Global constants: read-only, permanent, not enumerable.
bool RegisterConstants(JSContext* cx, JS::HandleObject global);
