#pragma once
// The registrations of the graphics part of the script API, one per binding file; the shell
// lists them with every other registration in the engine's order.
class ScriptRegistry;

// Constructible classes.
bool RegisterColorClass(ScriptRegistry& registry);
bool RegisterColorMatrixClass(ScriptRegistry& registry);
bool RegisterSurfaceClass(ScriptRegistry& registry);
bool RegisterImageClass(ScriptRegistry& registry);

// Static objects.
bool RegisterScreenObject(ScriptRegistry& registry);
