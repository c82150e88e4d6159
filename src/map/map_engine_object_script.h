#pragma once
// The map engine object (class "map") that GetMapEngine() gives: save, appendLayer and the
// `tileset` property, acting on the running map.
#include <jsapi.h>

// A new map engine object with a tileset object of its own, or null.
JSObject* CreateMapEngineObject(JSContext* cx);
