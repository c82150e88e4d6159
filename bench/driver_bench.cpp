// The speed of the standard32 video driver, loaded as the engine loads it, beside references
// doing the same work on the same sizes in the same run: SDL's software blitter, pixman and
// memcpy of the same bytes (the physical limit). Prints millions of pixels per second and
// the driver's throughput as a multiple of each reference, with the goal for the operation.
//
// The driver is found through VARDEL_VIDEO_DRIVER, else at ../dist/system/video/standard32.so
// beside this program. It runs on SDL's offscreen video driver unless SDL_VIDEODRIVER says
// otherwise.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <pixman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/video_driver_api.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kBlitX = 37, kBlitY = 23;  // inside the screen for every size below
constexpr double kRoundSeconds = 0.02;
constexpr int kRounds = 9;

struct Driver {
#define DRIVER_MEMBER(name, result, parameters) name##Function name = nullptr;
  VARDEL_DRIVER_ENTRY_POINTS(DRIVER_MEMBER)
  VARDEL_DRIVER_OPTIONAL_ENTRY_POINTS(DRIVER_MEMBER)
#undef DRIVER_MEMBER
};

std::string DriverPath() {
  if (const char* path = std::getenv("VARDEL_VIDEO_DRIVER")) return path;
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "standard32.so";
  std::string folder(self, size_t(length));
  folder.resize(folder.rfind('/'));
  return folder + "/../dist/system/video/standard32.so";
}

bool LoadDriver(const std::string& path, Driver& driver) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), dlerror());
    return false;
  }
#define DRIVER_LOOK_UP(name, result, parameters) \
  driver.name = reinterpret_cast<name##Function>(dlsym(library, #name));
  VARDEL_DRIVER_ENTRY_POINTS(DRIVER_LOOK_UP)
  VARDEL_DRIVER_OPTIONAL_ENTRY_POINTS(DRIVER_LOOK_UP)
#undef DRIVER_LOOK_UP
  return driver.InitVideoDriver && driver.FlipScreen;
}

// Seconds per call of `work`: the best of several rounds, each long enough to time well.
template <typename Work>
double SecondsPerCall(Work&& work) {
  using Clock = std::chrono::steady_clock;
  long calls = 1;
  for (;;) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) work();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds >= kRoundSeconds / 4) {
      calls = std::max(1L, long(calls * kRoundSeconds / seconds));
      break;
    }
    calls *= 4;
  }
  double best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) work();
    benchmark::ClobberMemory();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / calls);
  }
  return best;
}

// A pixel buffer with its views for SDL and pixman, all over the same bytes.
struct Buffer {
  int width, height;
  std::vector<RGBA> pixels;
  SDL_Surface* surface = nullptr;
  pixman_image_t* image = nullptr;

  Buffer(int w, int h, bool premultiplied, std::vector<RGBA> content) : width(w), height(h) {
    pixels = std::move(content);
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                 SDL_PIXELFORMAT_RGBA32);
    // pixman wants premultiplied colour; the copy it reads is made once, outside the timing.
    if (premultiplied) {
      premultipliedPixels = pixels;
      for (RGBA& p : premultipliedPixels) {
        p = MakeRGBA(p.red * p.alpha / 255, p.green * p.alpha / 255, p.blue * p.alpha / 255,
                     p.alpha);
      }
    }
    RGBA* bits = premultiplied ? premultipliedPixels.data() : pixels.data();
    image = pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, reinterpret_cast<uint32_t*>(bits),
                                     w * 4);
  }
  ~Buffer() {
    SDL_FreeSurface(surface);
    pixman_image_unref(image);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

private:
  std::vector<RGBA> premultipliedPixels;
};

std::vector<RGBA> Translucent(int w, int h) {
  std::vector<RGBA> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      pixels[size_t(y) * w + x] =
          MakeRGBA(x * 3, y * 5, (x + y) * 7, 1 + (x * 11 + y * 17) % 254);
    }
  }
  return pixels;
}

std::vector<RGBA> Opaque(int w, int h) {
  std::vector<RGBA> pixels = Translucent(w, h);
  for (RGBA& p : pixels) p.alpha = 255;
  return pixels;
}

// A reference's seconds per call, by name.
struct Reference {
  const char* name;
  double seconds;
};

// The driver's throughput must reach `ratio` times the named reference's.
struct Goal {
  const char* reference;
  double ratio;
};

void PrintRow(const std::string& operation, double pixels, double ours,
              const std::vector<Reference>& references, const Goal& goal) {
  std::printf("%-26s %9.1f", operation.c_str(), pixels / ours / 1e6);
  std::string verdict;
  for (const Reference& reference : references) {
    const double ratio = reference.seconds / ours;
    std::printf("  %-8s %9.1f (x%5.2f)", reference.name, pixels / reference.seconds / 1e6, ratio);
    if (std::strcmp(reference.name, goal.reference) == 0) {
      char text[96];
      std::snprintf(text, sizeof text, "  goal x%.2f %s: %s", goal.ratio, goal.reference,
                    ratio >= goal.ratio ? "met" : "MISSED");
      verdict = text;
    }
  }
  std::printf("%s\n", verdict.c_str());
}

// memcpy of w x h pixels into the screen-sized buffer, row by row as a blit writes them.
double MemcpySeconds(Buffer& screen, const Buffer& source) {
  return SecondsPerCall([&] {
    for (int row = 0; row < source.height; ++row) {
      std::memcpy(&screen.pixels[size_t(kBlitY + row) * kScreenWidth + kBlitX],
                  &source.pixels[size_t(row) * source.width], size_t(source.width) * 4);
    }
    benchmark::DoNotOptimize(screen.pixels.data());
  });
}

void BenchBlendedBlit(const Driver& driver, Buffer& screen, int w, int h) {
  Buffer source(w, h, true, Translucent(w, h));
  VideoImage image = driver.CreateImage(w, h, source.pixels.data());
  SDL_SetSurfaceBlendMode(source.surface, SDL_BLENDMODE_BLEND);
  const double ours = SecondsPerCall([&] { driver.BlitImage(image, kBlitX, kBlitY, BLEND); });
  const double sdl = SecondsPerCall([&] {
    SDL_Rect place{kBlitX, kBlitY, w, h};
    SDL_BlitSurface(source.surface, nullptr, screen.surface, &place);
  });
  const double pixman = SecondsPerCall([&] {
    pixman_image_composite32(PIXMAN_OP_OVER, source.image, nullptr, screen.image, 0, 0, 0, 0,
                             kBlitX, kBlitY, w, h);
  });
  PrintRow("blended blit " + std::to_string(w) + "x" + std::to_string(h), double(w) * h, ours,
           {{"SDL", sdl}, {"pixman", pixman}, {"memcpy", MemcpySeconds(screen, source)}},
           {"pixman", 1.0});
  driver.DestroyImage(image);
}

void BenchOpaqueBlit(const Driver& driver, Buffer& screen, int w, int h) {
  Buffer source(w, h, true, Opaque(w, h));
  VideoImage image = driver.CreateImage(w, h, source.pixels.data());
  // The references are told that the source is a plain copy; the driver finds it out.
  SDL_SetSurfaceBlendMode(source.surface, SDL_BLENDMODE_NONE);
  const double ours = SecondsPerCall([&] { driver.BlitImage(image, kBlitX, kBlitY, BLEND); });
  const double sdl = SecondsPerCall([&] {
    SDL_Rect place{kBlitX, kBlitY, w, h};
    SDL_BlitSurface(source.surface, nullptr, screen.surface, &place);
  });
  const double pixman = SecondsPerCall([&] {
    pixman_image_composite32(PIXMAN_OP_SRC, source.image, nullptr, screen.image, 0, 0, 0, 0,
                             kBlitX, kBlitY, w, h);
  });
  PrintRow("opaque blit " + std::to_string(w) + "x" + std::to_string(h), double(w) * h, ours,
           {{"SDL", sdl}, {"pixman", pixman}, {"memcpy", MemcpySeconds(screen, source)}},
           {"memcpy", 0.8});
  driver.DestroyImage(image);
}

// pixman's colours are 16 bits a channel, premultiplied.
pixman_color_t PixmanColor(RGBA color) {
  auto channel = [&](int value) { return uint16_t(value * color.alpha / 255 * 257); };
  return {channel(color.red), channel(color.green), channel(color.blue),
          uint16_t(color.alpha * 257)};
}

void BenchFill(const Driver& driver, Buffer& screen, SDL_Renderer* blender, int x, int y, int w,
               int h, RGBA color) {
  const bool opaque = color.alpha == 255;
  const double ours = SecondsPerCall([&] { driver.DrawRectangle(x, y, w, h, color); });
  double sdl;
  if (opaque) {
    const Uint32 value = SDL_MapRGBA(screen.surface->format, color.red, color.green, color.blue,
                                     color.alpha);
    sdl = SecondsPerCall([&] {
      SDL_Rect area{x, y, w, h};
      SDL_FillRect(screen.surface, &area, value);
    });
  } else {
    // SDL blends a fill only through its software renderer.
    SDL_SetRenderDrawBlendMode(blender, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(blender, color.red, color.green, color.blue, color.alpha);
    sdl = SecondsPerCall([&] {
      SDL_Rect area{x, y, w, h};
      SDL_RenderFillRect(blender, &area);
      SDL_RenderFlush(blender);
    });
  }
  const pixman_color_t pixmanColor = PixmanColor(color);
  const pixman_rectangle16_t rectangle{int16_t(x), int16_t(y), uint16_t(w), uint16_t(h)};
  const uint32_t packed = uint32_t(color.red) | uint32_t(color.green) << 8 |
                          uint32_t(color.blue) << 16 | uint32_t(color.alpha) << 24;
  const double pixman = SecondsPerCall([&] {
    if (opaque) {
      pixman_fill(reinterpret_cast<uint32_t*>(screen.pixels.data()), kScreenWidth, 32, x, y, w,
                  h, packed);
    } else {
      pixman_image_fill_rectangles(PIXMAN_OP_OVER, screen.image, &pixmanColor, 1, &rectangle);
    }
  });
  Buffer source(w, h, false, std::vector<RGBA>(size_t(w) * h, color));
  const double copy = SecondsPerCall([&] {
    for (int row = 0; row < h; ++row) {
      std::memcpy(&screen.pixels[size_t(y + row) * kScreenWidth + x],
                  &source.pixels[size_t(row) * w], size_t(w) * 4);
    }
    benchmark::DoNotOptimize(screen.pixels.data());
  });
  PrintRow(std::string(opaque ? "opaque" : "translucent") + " rectangle " + std::to_string(w) +
               "x" + std::to_string(h),
           double(w) * h, ours, {{"SDL", sdl}, {"pixman", pixman}, {"memcpy", copy}},
           opaque ? Goal{"pixman", 0.8} : Goal{"pixman", 1.0});
}

// The driver's FlipScreen against the bare upload and present of the same frame through a
// renderer and streaming texture of the same kind on a second window.
void BenchFlip(const Driver& driver, SDL_Window* driverWindow) {
  SDL_Window* window =
      SDL_CreateWindow("bare", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                   kScreenWidth, kScreenHeight)
               : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare renderer: %s\n", SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  int w = 0, h = 0;
  SDL_GetWindowSize(driverWindow, &w, &h);
  std::printf("flip: renderer \"%s\", driver window %dx%d\n", info.name, w, h);
  const std::vector<RGBA> frame = Opaque(kScreenWidth, kScreenHeight);
  const double ours = SecondsPerCall([&] { driver.FlipScreen(); });
  const double bare = SecondsPerCall([&] {
    SDL_UpdateTexture(texture, nullptr, frame.data(), kScreenWidth * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  });
  PrintRow("FlipScreen 640x480", double(kScreenWidth) * kScreenHeight, ours, {{"bare", bare}},
           {"bare", 1 / 1.5});
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  Driver driver;
  SDL_Window* window = SDL_CreateWindow("driver", 0, 0, kScreenWidth, kScreenHeight, 0);
  if (!window || !LoadDriver(DriverPath(), driver) ||
      !driver.InitVideoDriver(window, kScreenWidth, kScreenHeight)) {
    std::fprintf(stderr, "the driver did not start\n");
    return 1;
  }
  Buffer screen(kScreenWidth, kScreenHeight, false, Opaque(kScreenWidth, kScreenHeight));
  SDL_Renderer* blender = SDL_CreateSoftwareRenderer(screen.surface);

  std::printf("Millions of pixels per second; (xN) = the driver's throughput / the reference's\n");
  std::printf("%-26s %9s\n", "operation", "driver");
  for (int side : {16, 64}) BenchBlendedBlit(driver, screen, side, side);
  BenchBlendedBlit(driver, screen, 320, 240);
  BenchOpaqueBlit(driver, screen, 64, 64);
  BenchOpaqueBlit(driver, screen, 320, 240);
  for (RGBA color : {MakeRGBA(40, 90, 200, 255), MakeRGBA(40, 90, 200, 128)}) {
    BenchFill(driver, screen, blender, kBlitX, kBlitY, 32, 32, color);
    BenchFill(driver, screen, blender, 0, 0, kScreenWidth, kScreenHeight, color);
  }
  BenchFlip(driver, window);

  SDL_DestroyRenderer(blender);
  driver.CloseVideoDriver();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
