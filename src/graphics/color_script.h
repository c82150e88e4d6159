#pragma once
// The Color script object: one RGBA held by value, with the read-write properties red,
// green, blue and alpha. Natives take a colour as an RGBA parameter.
#include <jsapi.h>

#include "graphics/pixels/rgba.h"
#include "script/arg_traits.h"

class NativeCall;

// Whether `value` is a Color object; reports nothing.
bool IsColorObject(const JS::Value& value);
// The colour of a Color object; anything else reports "Invalid color object" and gives
// transparent black.
RGBA ArgColor(JSContext* cx, JS::HandleValue value);
// Argument `index` of a native written on NativeCall as a colour; false after the argument
// message (type word "Color").
bool ColorArg(NativeCall& call, unsigned index, RGBA& color);
// A new Color object holding `color`, or null.
JSObject* CreateColorObject(JSContext* cx, RGBA color);

template <>
struct ArgTraits<RGBA> : ConvertedArg<RGBA, ArgTraits<RGBA>> {
  static constexpr const char* kTypeWord = "Color";
  static RGBA From(JSContext* cx, JS::HandleValue value) { return ArgColor(cx, value); }
};
