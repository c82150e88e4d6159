#pragma once
// The bare SDL present that the benchmarks set beside the driver's: the fastest equivalent a
// program on SDL alone can do. A streaming texture in the window's pixel format (so that
// presenting converts nothing) on SDL's software renderer, and a frame that is already in that
// format copied into the locked texture with a vector loop (AVX2 when the processor has it,
// else SSE2; not memcpy, whose copies of rows this size are several times slower with some
// glibc settings), then the copy of the texture onto the window and the present.
#include <SDL.h>
#include <immintrin.h>

#include <cstdint>
#include <vector>

namespace bare {

#define BARE_AVX2 __attribute__((target("avx2")))

// Copies `count` pixels from `from`, each `factor` times in a row.
using CopyRow = void (*)(const uint32_t* from, uint32_t* to, int count, int factor);

inline void CopyRest(const uint32_t* from, uint32_t* to, int count, int factor) {
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < factor; ++k) *to++ = from[i];
  }
}

inline void CopyRowSse2(const uint32_t* from, uint32_t* to, int count, int factor) {
  int i = 0;
  if (factor == 1) {
    for (; i + 16 <= count; i += 16) {
      const __m128i* source = reinterpret_cast<const __m128i*>(from + i);
      __m128i* target = reinterpret_cast<__m128i*>(to + i);
      const __m128i a = _mm_loadu_si128(source), b = _mm_loadu_si128(source + 1);
      const __m128i c = _mm_loadu_si128(source + 2), d = _mm_loadu_si128(source + 3);
      _mm_storeu_si128(target, a);
      _mm_storeu_si128(target + 1, b);
      _mm_storeu_si128(target + 2, c);
      _mm_storeu_si128(target + 3, d);
    }
  } else if (factor == 2) {
    for (; i + 4 <= count; i += 4) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      __m128i* target = reinterpret_cast<__m128i*>(to + 2 * i);
      _mm_storeu_si128(target, _mm_unpacklo_epi32(a, a));
      _mm_storeu_si128(target + 1, _mm_unpackhi_epi32(a, a));
    }
  }
  CopyRest(from + i, to + size_t(i) * factor, count - i, factor);
}

BARE_AVX2 inline void CopyRowAvx2(const uint32_t* from, uint32_t* to, int count, int factor) {
  int i = 0;
  if (factor == 1) {
    for (; i + 16 <= count; i += 16) {
      const __m256i* source = reinterpret_cast<const __m256i*>(from + i);
      __m256i* target = reinterpret_cast<__m256i*>(to + i);
      const __m256i a = _mm256_loadu_si256(source), b = _mm256_loadu_si256(source + 1);
      _mm256_storeu_si256(target, a);
      _mm256_storeu_si256(target + 1, b);
    }
  } else if (factor == 2) {
    const __m256i twice = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    for (; i + 4 <= count; i += 4) {
      const __m256i a =
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 2 * i),
                          _mm256_permutevar8x32_epi32(a, twice));
    }
  }
  CopyRest(from + i, to + size_t(i) * factor, count - i, factor);
}

struct Present {
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  CopyRow copyRow;
  int factor;  // of the copy: 1 when the renderer enlarges

  bool operator()(const std::vector<uint32_t>& frame, int width, int height) const {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    for (int row = 0; row < height * factor; ++row) {
      copyRow(frame.data() + size_t(row / factor) * width,
              reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(row) * pitch),
              width, factor);
    }
    SDL_UnlockTexture(texture);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    return true;
  }
};

inline SDL_Texture* MakeTexture(SDL_Renderer* renderer, Uint32 format, int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  return texture;
}

// The fastest copy loop this processor runs, and its name.
inline CopyRow BestCopyRow() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? CopyRowAvx2 : CopyRowSse2;
}
inline const char* BestCopyRowName() { return BestCopyRow() == CopyRowAvx2 ? "avx2" : "sse2"; }

// Some opaque frame of width x height in a 32-bit format; its content does not change the cost.
inline std::vector<uint32_t> MakeFrame(int width, int height) {
  std::vector<uint32_t> frame(size_t(width) * height);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint32_t(i * 2654435761u) | 0xFF000000u;
  return frame;
}

}  // namespace bare
