#pragma once
// The registration of the Input object; the shell lists it with every other registration.
#include <jsapi.h>

bool RegisterInputObject(JSContext* cx, JS::HandleObject global);
