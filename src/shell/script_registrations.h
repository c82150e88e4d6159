#pragma once
// Every registration of the script API, in the order the engine makes them: constructible
// classes, then static objects, then the global functions and constants. Later
// registrations can see earlier ones.
#include <vector>

#include "script/registrations.h"

const std::vector<ScriptRegistration>& EngineScriptRegistrations();
