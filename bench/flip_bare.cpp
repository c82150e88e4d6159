// The bare SDL present (bare_present.h) that flip_bench.sh sets beside the engine's
// Screen.flip, on SDL's software renderer on the window's own surface. The window is
// width x height times the scale factor, as the engine's driver makes it.
//
// With a factor above 1 there are two ways, and the faster counts: a texture of the frame's
// size that the renderer enlarges, or a texture of the window's size that the copy fills with
// each pixel repeated (a nearest-neighbour enlargement either way).
//
//   bench_flip_bare WIDTH HEIGHT SCALE FRAMES
//
// Presents FRAMES frames after a warm-up and prints one line:
//   "<microseconds per present> renderer=<name> format=<window format> copy=<loop>
//    enlarged-by=<renderer|copy>"
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bare_present.h"

namespace {

constexpr int kWarmUpFrames = 50;

// Microseconds per present, after a warm-up; negative when SDL fails.
double TimePresents(const bare::Present& present, const std::vector<uint32_t>& frame, int width,
                    int height, int frames) {
  for (int i = 0; i < kWarmUpFrames; ++i) present(frame, width, height);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    if (!present(frame, width, height)) return -1;
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return seconds.count() / frames * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT SCALE FRAMES\n", argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const int scale = std::atoi(argv[3]), frames = std::atoi(argv[4]);
  if (width <= 0 || height <= 0 || scale <= 0 || frames <= 0) return 2;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The software renderer draws straight onto the window's surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, 0, width * scale,
                                        height * scale, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
  SDL_Texture* small = renderer ? bare::MakeTexture(renderer, format, width, height) : nullptr;
  SDL_Texture* large = renderer && scale > 1
                           ? bare::MakeTexture(renderer, format, width * scale, height * scale)
                           : nullptr;
  if (!small || (scale > 1 && !large) || SDL_BYTESPERPIXEL(format) != 4) {
    std::fprintf(stderr, "bare present: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  const bare::CopyRow copyRow = bare::BestCopyRow();
  const std::vector<uint32_t> frame = bare::MakeFrame(width, height);

  double best = TimePresents({renderer, small, copyRow, 1}, frame, width, height, frames);
  const char* enlarger = "renderer";
  if (large) {
    const double copied =
        TimePresents({renderer, large, copyRow, scale}, frame, width, height, frames);
    if (copied >= 0 && copied < best) {
      best = copied;
      enlarger = "copy";
    }
  }
  if (best < 0) {
    std::fprintf(stderr, "bare present: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("%.1f renderer=%s format=%s copy=%s", best, info.name, SDL_GetPixelFormatName(format),
              bare::BestCopyRowName());
  if (scale > 1) std::printf(" enlarged-by=%s", enlarger);
  std::printf("\n");

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
