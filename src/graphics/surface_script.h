#pragma once
// The Surface script object: owns one CSurface and releases it when collected.
#include <jsapi.h>

#include <memory>

class CSurface;
class NativeCall;

// Whether `value` is a Surface object; reports nothing.
bool IsSurfaceObject(const JS::Value& value);
// The surface of a Surface object; anything else reports "Invalid surface object" and gives
// null.
CSurface* ArgSurface(JSContext* cx, JS::HandleValue value);
// Argument `index` of a native as a surface; false after the argument message (type word
// "Surface").
bool SurfaceArg(NativeCall& call, unsigned index, CSurface*& surface);
// A new Surface object that owns `surface`; null on failure, the surface then released.
JSObject* CreateSurfaceObject(JSContext* cx, std::unique_ptr<CSurface> surface);
