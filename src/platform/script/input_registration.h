#pragma once
// The registration of the Input object; the shell lists it with every other registration.
class ScriptRegistry;

bool RegisterInputObject(ScriptRegistry& registry);
