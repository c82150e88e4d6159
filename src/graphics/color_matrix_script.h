#pragma once
// The ColorMatrix script object: twelve integers for Surface.applyColorFX and
// applyColorFX4, with no properties and no methods.
#include <jsapi.h>

#include "graphics/pixels/color_matrix.h"

class NativeCall;

// The matrix of a ColorMatrix object; anything else (arrays too) reports "Invalid
// colormatrix object" and gives the zero matrix.
ColorMatrix ArgColorMatrix(JSContext* cx, JS::HandleValue value);
// Argument `index` of a native as a matrix; false after the argument message (type word
// "ColorMatrix").
bool ColorMatrixArg(NativeCall& call, unsigned index, ColorMatrix& matrix);
