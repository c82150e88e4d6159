#pragma once
// The tileset object: the `tileset` of the map engine object, acting on the running map's
// tileset.
#include <jsapi.h>

// A new tileset object, or null.
JSObject* CreateTilesetObject(JSContext* cx);
