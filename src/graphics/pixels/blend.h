#pragma once
// The nine blend modes in their three forms. Every function gives exactly the bytes of the
// plain per-channel formula; the row functions are the fast paths used by blits and fills.
// A mode outside 0 ... 8 leaves the destination unchanged.
#include "graphics/pixels/rgba.h"

// Form 1: a paint colour with weight = its alpha onto a pixel (points, lines, shapes, fills).
void BlendColor(RGBA& dest, RGBA paint, int mode);
// Form 2: a source pixel onto a pixel (plain and transformed blits).
void BlendPixel(RGBA& dest, RGBA source, int mode);
// Form 3: a source pixel changed by a mask colour and mask mode, then applied with `mode`.
// A mask mode outside 0 ... 8 leaves the source unchanged (callers that treat such modes as
// MULTIPLY map them before the call).
void BlendMasked(RGBA& dest, RGBA source, RGBA mask, int maskMode, int mode);

// Row forms: `count` pixels (none when count <= 0). `source` may be `dest` itself, but not
// a partly overlapping row.
void FillRow(RGBA* dest, int count, RGBA paint, int mode);
// Form 1 with a colour per pixel: colors[i], weighted by its own alpha, onto dest[i].
void PaintRow(RGBA* dest, const RGBA* colors, int count, int mode);
void BlendRow(RGBA* dest, const RGBA* source, int count, int mode);
void BlendMaskedRow(RGBA* dest, const RGBA* source, int count, RGBA mask, int maskMode, int mode);
