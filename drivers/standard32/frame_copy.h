#pragma once
// The copy of the back buffer into the texture a frame is presented from: one pass that puts
// every pixel into the texture's byte order, makes it opaque (the back buffer's alpha is not
// meant to show) and, when asked, repeats it factor x factor times (a nearest-neighbour
// enlargement by a whole factor).
#include <SDL_pixels.h>

#include <cstdint>
#include <optional>

#include "graphics/pixels/rgba.h"

// The bytes of one texture pixel in memory: red, green, blue and a fourth byte (alpha or
// padding), or blue, green, red and the fourth.
enum class ByteOrder { kRgbx, kBgrx };

// The byte order of an SDL pixel format of four bytes whose red, green and blue have one byte
// each in one of those orders; none for every other format.
std::optional<ByteOrder> ByteOrderOf(Uint32 format);

// Writes `count` pixels of `from` in `order` to `to` (count x factor x 4 bytes), each pixel
// `factor` times in a row, with the fourth byte 255. The plain loop is the reference; the
// SSE2 and AVX2 kernels write the same bytes (the AVX2 one needs a processor that has it).
using CopyRowKernel = void (*)(ByteOrder order, const RGBA* from, int count, int factor,
                               uint8_t* to);
void CopyRowPlain(ByteOrder order, const RGBA* from, int count, int factor, uint8_t* to);
void CopyRowSse2(ByteOrder order, const RGBA* from, int count, int factor, uint8_t* to);
void CopyRowAvx2(ByteOrder order, const RGBA* from, int count, int factor, uint8_t* to);

// The fastest kernel this processor runs.
CopyRowKernel BestCopyRowKernel();

// Copies a frame of width x height into texture memory with `pitch` bytes a row, opaque, each
// pixel repeated factor x factor times. A format with no byte order of its own goes through
// SDL's conversion, which enlarges nothing (factor 1 only). False when that conversion fails.
bool CopyFrame(const RGBA* pixels, int width, int height, Uint32 format, int factor, void* to,
               int pitch);
