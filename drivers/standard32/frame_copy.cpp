#include "frame_copy.h"

#include <SDL_endian.h>
#include <SDL_surface.h>
#include <immintrin.h>

#include <cstring>

#include "graphics/pixels/blend_kernels.h"
#include "graphics/pixels/sse2_lanes.h"

// The packed formats below name the memory order of a little-endian machine.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the byte orders assume a little-endian machine");

namespace {

// The four bytes of `pixel` in `order`, the fourth 255.
void ArrangePlain(ByteOrder order, RGBA pixel, uint8_t* to) {
  const bool redFirst = order == ByteOrder::kRgbx;
  to[0] = redFirst ? pixel.red : pixel.blue;
  to[1] = pixel.green;
  to[2] = redFirst ? pixel.blue : pixel.red;
  to[3] = 255;
}

// Four pixels of RGBA bytes in `order`, each fourth byte 255: red and blue trade places as
// the two 16-bit halves of each pixel's (red, blue) pair.
template <ByteOrder order>
__m128i Arrange(__m128i rgba) {
  if constexpr (order == ByteOrder::kRgbx) {
    return _mm_or_si128(rgba, pixels::AlphaBytes());
  } else {
    const __m128i redBlue = _mm_and_si128(rgba, _mm_set1_epi32(0x00FF00FF));
    const __m128i swapped = _mm_shufflehi_epi16(
        _mm_shufflelo_epi16(redBlue, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
    const __m128i green = _mm_and_si128(rgba, _mm_set1_epi32(0x0000FF00));
    return _mm_or_si128(_mm_or_si128(swapped, green), pixels::AlphaBytes());
  }
}

__m128i Load(const RGBA* from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)); }
void Store(uint8_t* to, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), value); }

// The kernels below return the number of pixels they did; the rest is left to the caller.
template <ByteOrder order>
int CopyRowOnce(const RGBA* from, int count, uint8_t* to) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i a = Arrange<order>(Load(from + i));
    const __m128i b = Arrange<order>(Load(from + i + 4));
    Store(to + i * 4, a);
    Store(to + i * 4 + 16, b);
  }
  for (; i + 4 <= count; i += 4) Store(to + i * 4, Arrange<order>(Load(from + i)));
  return i;
}

template <ByteOrder order>
int CopyRowTwice(const RGBA* from, int count, uint8_t* to) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i pixels = Arrange<order>(Load(from + i));
    Store(to + i * 8, _mm_unpacklo_epi32(pixels, pixels));
    Store(to + i * 8 + 16, _mm_unpackhi_epi32(pixels, pixels));
  }
  return i;
}

// Factors of 4 and more: each pixel's run is filled with whole registers, the last one
// overlapping the one before when the factor is no multiple of 4. A factor of 3 (full screen
// on the software renderer of some displays) is left to the plain loop.
template <ByteOrder order>
int CopyRowRepeated(const RGBA* from, int count, int factor, uint8_t* to) {
  if (factor < 4) return 0;
  const int runBytes = factor * 4;
  for (int i = 0; i < count; ++i) {
    uint32_t bits;
    std::memcpy(&bits, from + i, sizeof bits);
    const __m128i pixel = Arrange<order>(_mm_set1_epi32(int(bits)));
    uint8_t* run = to + size_t(i) * runBytes;
    for (int offset = 0; offset + 16 <= runBytes; offset += 16) Store(run + offset, pixel);
    Store(run + runBytes - 16, pixel);
  }
  return count;
}

template <ByteOrder order>
int KernelSse2(const RGBA* from, int count, int factor, uint8_t* to) {
  switch (factor) {
    case 1:
      return CopyRowOnce<order>(from, count, to);
    case 2:
      return CopyRowTwice<order>(from, count, to);
    default:
      return CopyRowRepeated<order>(from, count, factor, to);
  }
}

// --- AVX2: eight pixels a step, the bytes put in order by one shuffle ---------------------

#define STANDARD32_AVX2 __attribute__((target("avx2")))

template <ByteOrder order>
STANDARD32_AVX2 __m256i ArrangeAvx2(__m256i rgba) {
  const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
  if constexpr (order == ByteOrder::kRgbx) {
    return _mm256_or_si256(rgba, opaque);
  } else {
    const __m256i redToBlue =
        _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4,
                         7, 10, 9, 8, 11, 14, 13, 12, 15);
    return _mm256_or_si256(_mm256_shuffle_epi8(rgba, redToBlue), opaque);
  }
}

template <ByteOrder order>
STANDARD32_AVX2 int CopyRowOnceAvx2(const RGBA* from, int count, uint8_t* to) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i * 4), ArrangeAvx2<order>(a));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i * 4 + 32), ArrangeAvx2<order>(b));
  }
  return i;
}

template <ByteOrder order>
STANDARD32_AVX2 int CopyRowTwiceAvx2(const RGBA* from, int count, uint8_t* to) {
  const __m256i twice = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i a = _mm256_castsi128_si256(Load(from + i));
    const __m256i b = _mm256_castsi128_si256(Load(from + i + 4));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i * 8),
                        ArrangeAvx2<order>(_mm256_permutevar8x32_epi32(a, twice)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i * 8 + 32),
                        ArrangeAvx2<order>(_mm256_permutevar8x32_epi32(b, twice)));
  }
  return i;
}

template <ByteOrder order>
STANDARD32_AVX2 int KernelAvx2(const RGBA* from, int count, int factor, uint8_t* to) {
  switch (factor) {
    case 1:
      return CopyRowOnceAvx2<order>(from, count, to);
    case 2:
      return CopyRowTwiceAvx2<order>(from, count, to);
    default:
      return 0;
  }
}

// Where the pixels after the first `done` go.
uint8_t* After(uint8_t* to, int done, int factor) { return to + size_t(done) * factor * 4; }

}  // namespace

std::optional<ByteOrder> ByteOrderOf(Uint32 format) {
  switch (format) {
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_XBGR8888:
      return ByteOrder::kRgbx;
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_XRGB8888:
      return ByteOrder::kBgrx;
    default:
      return std::nullopt;
  }
}

void CopyRowPlain(ByteOrder order, const RGBA* from, int count, int factor, uint8_t* to) {
  for (int i = 0; i < count; ++i) {
    for (int repeat = 0; repeat < factor; ++repeat) {
      ArrangePlain(order, from[i], to);
      to += 4;
    }
  }
}

void CopyRowSse2(ByteOrder order, const RGBA* from, int count, int factor, uint8_t* to) {
  const int done = order == ByteOrder::kRgbx
                       ? KernelSse2<ByteOrder::kRgbx>(from, count, factor, to)
                       : KernelSse2<ByteOrder::kBgrx>(from, count, factor, to);
  CopyRowPlain(order, from + done, count - done, factor, After(to, done, factor));
}

// What the AVX2 steps leave, the SSE2 ones finish.
void CopyRowAvx2(ByteOrder order, const RGBA* from, int count, int factor, uint8_t* to) {
  const int done = order == ByteOrder::kRgbx
                       ? KernelAvx2<ByteOrder::kRgbx>(from, count, factor, to)
                       : KernelAvx2<ByteOrder::kBgrx>(from, count, factor, to);
  CopyRowSse2(order, from + done, count - done, factor, After(to, done, factor));
}

CopyRowKernel BestCopyRowKernel() { return pixels::CpuHasAvx2() ? CopyRowAvx2 : CopyRowSse2; }

bool CopyFrame(const RGBA* pixels, int width, int height, Uint32 format, int factor, void* to,
               int pitch) {
  uint8_t* const out = static_cast<uint8_t*>(to);
  const std::optional<ByteOrder> order = ByteOrderOf(format);
  if (!order) {
    // Memory order red, green, blue, padding: SDL takes every pixel for opaque.
    return factor == 1 && SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_XBGR8888, pixels,
                                            width * int(sizeof(RGBA)), format, out, pitch) == 0;
  }
  // Each row of the enlarged frame is made afresh from its source row, still in the cache.
  static const CopyRowKernel copyRow = BestCopyRowKernel();
  for (int row = 0; row < height * factor; ++row) {
    copyRow(*order, pixels + size_t(row / factor) * width, width, factor,
            out + size_t(row) * pitch);
  }
  return true;
}
