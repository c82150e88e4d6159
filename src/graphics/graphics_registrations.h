#pragma once
// The registrations of the graphics part of the script API, one per binding file; the shell
// lists them with every other registration in the engine's order.
#include <jsapi.h>

// Constructible classes.
bool RegisterColorClass(JSContext* cx, JS::HandleObject global);
bool RegisterColorMatrixClass(JSContext* cx, JS::HandleObject global);
bool RegisterSurfaceClass(JSContext* cx, JS::HandleObject global);
bool RegisterImageClass(JSContext* cx, JS::HandleObject global);

// Static objects.
bool RegisterScreenObject(JSContext* cx, JS::HandleObject global);
