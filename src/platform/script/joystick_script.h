#pragma once
// Input.joysticks: one Joystick object per joystick of the input layer, with its buttons and
// axes as indexed objects (script/indexed_object.h).
#include <jsapi.h>

class ScriptRegistry;

// Registers the Joystick kind and defines `joysticks` on the Input object. The joystick table
// is fixed once input has started, so the objects are made once.
bool DefineJoysticks(ScriptRegistry& registry, JS::HandleObject input);
