// The speed of the standard32 video driver, loaded as the engine loads it, beside references
// doing the same work on the same sizes in the same run: SDL's software blitter, pixman and
// memcpy of the same bytes (the physical limit), and the same call straight into the pixel
// library (which shows what the driver itself adds). pixman's figure is the fastest of its
// formats and operations for the work (timed against each other first, and named in the
// output). Prints millions of pixels per second and the driver's throughput as a multiple of
// each reference's, with the goal of the operation.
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
#include <memory>
#include <string>
#include <vector>

#include "bare_present.h"
#include "graphics/pixels/raster.h"
#include "graphics/video_driver_api.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr double kRoundSeconds = 0.01;
constexpr int kRounds = 31;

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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Times each of `works` over many rounds, the works taking turns within a round so that a
// busy machine slows them alike. Result: for each work, its seconds per call in each round.
template <typename... Works>
std::vector<std::vector<double>> TimeRounds(Works&&... works) {
  using Clock = std::chrono::steady_clock;
  auto timeCalls = [](auto& work, long calls) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count() / calls;
  };
  auto callsPerRound = [&](auto& work) {
    for (long calls = 1;; calls *= 4) {
      const double seconds = timeCalls(work, calls) * calls;
      if (seconds >= kRoundSeconds / 4) return std::max(1L, long(calls * kRoundSeconds / seconds));
    }
  };
  const std::vector<long> calls = {callsPerRound(works)...};
  std::vector<std::vector<double>> rounds(sizeof...(works));
  for (int round = 0; round < kRounds; ++round) {
    size_t i = 0;
    ((rounds[i].push_back(timeCalls(works, calls[i])), ++i), ...);
  }
  return rounds;
}

// Places for an area of w x h inside the screen, spread over it and taken in turn, so that no
// contender profits from one lucky address.
class Places {
public:
  Places(int w, int h) : w(w), h(h) {}
  SDL_Point Next() {
    index = (index + 1) % kCount;
    return {index * 97 % (kScreenWidth - w + 1), index * 61 % (kScreenHeight - h + 1)};
  }

private:
  static constexpr int kCount = 16;
  int w, h, index = 0;
};

// A pixel buffer with its view for SDL over the same bytes, and the bytes pixman is given.
class Buffer {
public:
  Buffer(int w, int h, std::vector<RGBA> content, bool premultiplyForPixman = false)
      : width(w), height(h), pixels(std::move(content)) {
    surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    // pixman wants premultiplied colour: its copy is made here, outside the timing.
    if (premultiplyForPixman) {
      premultiplied = pixels;
      for (RGBA& p : premultiplied) {
        p = MakeRGBA(p.red * p.alpha / 255, p.green * p.alpha / 255, p.blue * p.alpha / 255,
                     p.alpha);
      }
    }
  }
  ~Buffer() { SDL_FreeSurface(surface); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  Canvas AsCanvas() { return MakeCanvas(pixels.data(), width, height); }
  uint32_t* PixmanBits() {
    return reinterpret_cast<uint32_t*>(premultiplied.empty() ? pixels.data()
                                                             : premultiplied.data());
  }

  int width, height;
  std::vector<RGBA> pixels;
  SDL_Surface* surface = nullptr;

private:
  std::vector<RGBA> premultiplied;
};

std::vector<RGBA> Translucent(int w, int h) {
  std::vector<RGBA> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      pixels[size_t(y) * w + x] = MakeRGBA(x * 3, y * 5, (x + y) * 7, 1 + (x * 11 + y * 17) % 254);
    }
  }
  return pixels;
}

std::vector<RGBA> Opaque(int w, int h) {
  std::vector<RGBA> pixels = Translucent(w, h);
  for (RGBA& p : pixels) p.alpha = 255;
  return pixels;
}

// memcpy of the source's rows into the screen-sized buffer, as a blit writes them.
void CopyRows(Buffer& screen, const Buffer& source, SDL_Point at) {
  for (int row = 0; row < source.height; ++row) {
    std::memcpy(&screen.pixels[size_t(at.y + row) * kScreenWidth + at.x],
                &source.pixels[size_t(row) * source.width], size_t(source.width) * 4);
  }
  benchmark::DoNotOptimize(screen.pixels.data());
}

// The driver's throughput must reach `ratio` times the named reference's.
struct Goal {
  const char* reference;
  double ratio;
};

// The first round times are the driver's, the others the references' named in `names`. The
// figures are medians over the rounds; a ratio is the median of the rounds' own ratios.
void PrintRow(const std::string& operation, double pixels,
              const std::vector<std::vector<double>>& rounds, const std::vector<const char*>& names,
              const Goal& goal) {
  const std::vector<double>& ours = rounds[0];
  std::printf("%-29s %6.0f", operation.c_str(), pixels / Median(ours) / 1e6);
  std::string verdict;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::vector<double>& theirs = rounds[k + 1];
    std::vector<double> ratios;
    for (size_t r = 0; r < ours.size(); ++r) ratios.push_back(theirs[r] / ours[r]);
    const double ratio = Median(ratios);
    std::printf("  %s %6.0f (x%5.2f)", names[k], pixels / Median(theirs) / 1e6, ratio);
    if (std::strcmp(names[k], goal.reference) == 0) {
      char text[96];
      std::snprintf(text, sizeof text, "  goal x%.2f %s %s", goal.ratio, goal.reference,
                    ratio >= goal.ratio ? "met" : "MISSED");
      verdict = text;
    }
  }
  std::printf("%s\n", verdict.c_str());
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Of `candidates`, ways of doing the same work of w x h that each have a `name` and a
// Draw(place, w, h), the fastest, timed against each other.
template <typename Candidate>
const Candidate& Fastest(const std::vector<const Candidate*>& candidates, int w, int h) {
  Places places(w, h);
  std::vector<double> medians;
  for (const Candidate* candidate : candidates) {
    medians.push_back(Median(TimeRounds([&] { candidate->Draw(places.Next(), w, h); })[0]));
  }
  return *candidates[size_t(std::min_element(medians.begin(), medians.end()) - medians.begin())];
}

// A blit of the source through pixman onto the screen's bytes: pixman_image_composite32 with
// `op`, the bytes taken in the given formats, or (without formats) pixman_blt, a plain copy.
// pixman's fast paths cover some formats and not others; the channel order does not change
// the work, so every one of them is an equivalent reference.
class PixmanBlit {
public:
  PixmanBlit(std::string name, Buffer& screen, Buffer& source, pixman_op_t op,
             pixman_format_code_t sourceFormat, pixman_format_code_t screenFormat)
      : name(std::move(name)), screen(screen), source(source), op(op) {
    sourceImage = pixman_image_create_bits(sourceFormat, source.width, source.height,
                                           source.PixmanBits(), source.width * 4);
    screenImage = pixman_image_create_bits(screenFormat, kScreenWidth, kScreenHeight,
                                           screen.PixmanBits(), kScreenWidth * 4);
  }
  PixmanBlit(std::string name, Buffer& screen, Buffer& source)
      : name(std::move(name)), screen(screen), source(source), op(PIXMAN_OP_SRC) {}
  ~PixmanBlit() {
    if (sourceImage) pixman_image_unref(sourceImage);
    if (screenImage) pixman_image_unref(screenImage);
  }
  PixmanBlit(const PixmanBlit&) = delete;
  PixmanBlit& operator=(const PixmanBlit&) = delete;

  // pixman_blt refuses formats and sizes it has no copy for.
  bool Works() const {
    return sourceImage || pixman_blt(source.PixmanBits(), screen.PixmanBits(), source.width,
                                     kScreenWidth, 32, 32, 0, 0, 0, 0, 1, 1);
  }

  void Draw(SDL_Point at, int w, int h) const {
    if (sourceImage) {
      pixman_image_composite32(op, sourceImage, nullptr, screenImage, 0, 0, 0, 0, at.x, at.y, w,
                               h);
    } else {
      pixman_blt(source.PixmanBits(), screen.PixmanBits(), source.width, kScreenWidth, 32, 32, 0,
                 0, at.x, at.y, w, h);
    }
  }

  const std::string name;

private:
  Buffer& screen;
  Buffer& source;
  pixman_op_t op;
  pixman_image_t* sourceImage = nullptr;
  pixman_image_t* screenImage = nullptr;
};

// BlitImage of a w x h image: blended when `opaque` is false, else an opaque image that the
// driver must find to be one (the references are told that it is a plain copy). pixman's
// reference is the fastest of its copies (SRC and pixman_blt) or of its OVER blits.
void BenchBlit(const Driver& driver, Buffer& screen, int w, int h, bool opaque) {
  Buffer source(w, h, opaque ? Opaque(w, h) : Translucent(w, h), true);
  VideoImage image = driver.CreateImage(w, h, source.pixels.data());
  SDL_SetSurfaceBlendMode(source.surface, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const pixman_op_t op = opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  const std::string composite = opaque ? "SRC composite " : "OVER composite ";
  const struct {
    const char* formats;
    pixman_format_code_t source, screen;
  } kFormats[] = {{"a8b8g8r8 onto a8b8g8r8", PIXMAN_a8b8g8r8, PIXMAN_a8b8g8r8},
                  {"a8r8g8b8 onto a8r8g8b8", PIXMAN_a8r8g8b8, PIXMAN_a8r8g8b8},
                  {"a8b8g8r8 onto x8b8g8r8", PIXMAN_a8b8g8r8, PIXMAN_x8b8g8r8},
                  {"a8r8g8b8 onto x8r8g8b8", PIXMAN_a8r8g8b8, PIXMAN_x8r8g8b8}};
  std::vector<std::unique_ptr<PixmanBlit>> blits;
  for (const auto& formats : kFormats) {
    blits.push_back(std::make_unique<PixmanBlit>(composite + formats.formats, screen, source, op,
                                                 formats.source, formats.screen));
  }
  if (opaque) blits.push_back(std::make_unique<PixmanBlit>("pixman_blt", screen, source));
  std::vector<const PixmanBlit*> candidates;
  for (const auto& blit : blits) {
    if (blit->Works()) candidates.push_back(blit.get());
  }
  const PixmanBlit& pixmanBlit = Fastest(candidates, w, h);
  const Canvas canvas = screen.AsCanvas();
  const SourceImage plain{source.pixels.data(), w, h, opaque};
  Places ours(w, h), sdl(w, h), pixman(w, h), copy(w, h), raster(w, h);
  const auto rounds = TimeRounds(
      [&] {
        const SDL_Point at = ours.Next();
        driver.BlitImage(image, at.x, at.y, BLEND);
      },
      [&] {
        const SDL_Point at = sdl.Next();
        SDL_Rect place{at.x, at.y, w, h};
        SDL_BlitSurface(source.surface, nullptr, screen.surface, &place);
      },
      [&] { pixmanBlit.Draw(pixman.Next(), w, h); },
      [&] { CopyRows(screen, source, copy.Next()); },
      [&] {
        const SDL_Point at = raster.Next();
        Blit(canvas, plain, at.x, at.y, BLEND);
      });
  const std::string operation = (opaque ? "opaque blit " : "blended blit ") + SizeText(w, h);
  std::printf("%s: pixman = %s, the fastest of pixman's %s\n", operation.c_str(),
              pixmanBlit.name.c_str(), opaque ? "copies" : "OVER blits");
  PrintRow(operation, double(w) * h, rounds, {"SDL", "pixman", "memcpy", "raster"},
           opaque ? Goal{"memcpy", 0.8} : Goal{"pixman", 1.0});
  driver.DestroyImage(image);
}

// pixman's colours are 16 bits a channel, premultiplied.
pixman_color_t PixmanColor(RGBA color) {
  auto channel = [&](int value) { return uint16_t(value * color.alpha / 255 * 257); };
  return {channel(color.red), channel(color.green), channel(color.blue),
          uint16_t(color.alpha * 257)};
}

// A translucent fill through pixman: OVER with a solid colour, by pixman_image_fill_rectangles
// or by compositing a solid-fill image, onto the screen's bytes taken in a given format.
// pixman's fast paths cover some formats and not others; the channel order does not change
// the work, so every one of them is an equivalent reference.
class PixmanFill {
public:
  PixmanFill(const char* name, Buffer& screen, pixman_format_code_t format, RGBA color,
             bool composite)
      : name(name), composite(composite), color(PixmanColor(color)) {
    image = pixman_image_create_bits(format, kScreenWidth, kScreenHeight, screen.PixmanBits(),
                                     kScreenWidth * 4);
    solid = pixman_image_create_solid_fill(&this->color);
  }
  ~PixmanFill() {
    pixman_image_unref(image);
    pixman_image_unref(solid);
  }
  PixmanFill(const PixmanFill&) = delete;
  PixmanFill& operator=(const PixmanFill&) = delete;

  void Draw(SDL_Point at, int w, int h) const {
    if (composite) {
      pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, image, 0, 0, 0, 0, at.x, at.y, w,
                               h);
    } else {
      const pixman_rectangle16_t area{int16_t(at.x), int16_t(at.y), uint16_t(w), uint16_t(h)};
      pixman_image_fill_rectangles(PIXMAN_OP_OVER, image, &color, 1, &area);
    }
  }

  const char* name;

private:
  bool composite;
  pixman_color_t color;
  pixman_image_t* image = nullptr;
  pixman_image_t* solid = nullptr;
};

// DrawRectangle of w x h against SDL_FillRect and pixman_fill (opaque), or SDL's software
// renderer and the fastest of pixman's OVER fills (translucent).
void BenchFill(const Driver& driver, Buffer& screen, SDL_Renderer* blender, int w, int h,
               RGBA color) {
  const bool opaque = color.alpha == 255;
  const Uint32 value =
      SDL_MapRGBA(screen.surface->format, color.red, color.green, color.blue, color.alpha);
  SDL_SetRenderDrawBlendMode(blender, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(blender, color.red, color.green, color.blue, color.alpha);
  const uint32_t packed = uint32_t(color.red) | uint32_t(color.green) << 8 |
                          uint32_t(color.blue) << 16 | uint32_t(color.alpha) << 24;
  const PixmanFill fills[] = {
      {"fill_rectangles a8r8g8b8", screen, PIXMAN_a8r8g8b8, color, false},
      {"fill_rectangles x8r8g8b8", screen, PIXMAN_x8r8g8b8, color, false},
      {"fill_rectangles a8b8g8r8", screen, PIXMAN_a8b8g8r8, color, false},
      {"composite solid a8r8g8b8", screen, PIXMAN_a8r8g8b8, color, true},
      {"composite solid a8b8g8r8", screen, PIXMAN_a8b8g8r8, color, true},
  };
  std::vector<const PixmanFill*> candidates;
  for (const PixmanFill& fill : fills) candidates.push_back(&fill);
  const PixmanFill& translucentFill = opaque ? fills[0] : Fastest(candidates, w, h);
  Buffer source(w, h, std::vector<RGBA>(size_t(w) * h, color));
  const Canvas canvas = screen.AsCanvas();
  Places ours(w, h), sdl(w, h), pixman(w, h), copy(w, h), raster(w, h);
  const auto rounds = TimeRounds(
      [&] {
        const SDL_Point at = ours.Next();
        driver.DrawRectangle(at.x, at.y, w, h, color);
      },
      [&] {
        const SDL_Point at = sdl.Next();
        SDL_Rect area{at.x, at.y, w, h};
        if (opaque) {
          SDL_FillRect(screen.surface, &area, value);
        } else {
          // SDL blends a fill only through its software renderer.
          SDL_RenderFillRect(blender, &area);
          SDL_RenderFlush(blender);
        }
      },
      [&] {
        const SDL_Point at = pixman.Next();
        if (opaque) {
          pixman_fill(reinterpret_cast<uint32_t*>(screen.pixels.data()), kScreenWidth, 32, at.x,
                      at.y, w, h, packed);
        } else {
          translucentFill.Draw(at, w, h);
        }
      },
      [&] { CopyRows(screen, source, copy.Next()); },
      [&] {
        const SDL_Point at = raster.Next();
        DrawFilledRectangle(canvas, at.x, at.y, w, h, color, BLEND);
      });
  if (!opaque) {
    std::printf("translucent rectangle %s: pixman = OVER %s, the fastest of pixman's fills\n",
                SizeText(w, h).c_str(), translucentFill.name);
  }
  PrintRow(std::string(opaque ? "opaque" : "translucent") + " rectangle " + SizeText(w, h),
           double(w) * h, rounds, {"SDL", "pixman", "memcpy", "raster"},
           opaque ? Goal{"pixman", 0.8} : Goal{"pixman", 1.0});
}

// The driver's FlipScreen against the bare present (bare_present.h) of a frame of the same
// size on a second window of the same size: SDL's software renderer, a texture in the
// window's format, the frame copied in with a vector loop.
void BenchFlip(const Driver& driver, SDL_Window* driverWindow) {
  int w = 0, h = 0;
  SDL_GetWindowSize(driverWindow, &w, &h);
  // The software renderer draws straight onto the window's surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  const Uint32 format =
      window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
  SDL_Texture* texture =
      renderer ? bare::MakeTexture(renderer, format, kScreenWidth, kScreenHeight) : nullptr;
  if (!texture || SDL_BYTESPERPIXEL(format) != 4) {
    std::fprintf(stderr, "bare present: %s\n", SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  std::printf("flip: bare = renderer \"%s\", texture %s (the window's), %s copy loop; "
              "driver window %dx%d\n",
              info.name, SDL_GetPixelFormatName(format), bare::BestCopyRowName(), w, h);
  const std::vector<uint32_t> frame = bare::MakeFrame(kScreenWidth, kScreenHeight);
  const bare::Present present{renderer, texture, bare::BestCopyRow(), 1};
  const auto rounds = TimeRounds([&] { driver.FlipScreen(); },
                                 [&] { present(frame, kScreenWidth, kScreenHeight); });
  PrintRow("FlipScreen " + SizeText(kScreenWidth, kScreenHeight),
           double(kScreenWidth) * kScreenHeight, rounds, {"bare"}, {"bare", 1 / 1.3});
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
  Buffer screen(kScreenWidth, kScreenHeight, Opaque(kScreenWidth, kScreenHeight));
  SDL_Renderer* blender = SDL_CreateSoftwareRenderer(screen.surface);

  std::printf(
      "Millions of pixels per second onto a 640x480 back buffer; (xN) = the driver's\n"
      "throughput / the reference's. raster = the same call straight into the pixel\n"
      "library, without the driver.\n");
  std::printf("%-29s %6s\n", "operation", "driver");
  for (bool opaque : {false, true}) {
    BenchBlit(driver, screen, 16, 16, opaque);
    BenchBlit(driver, screen, 64, 64, opaque);
    BenchBlit(driver, screen, 320, 240, opaque);
  }
  for (RGBA color : {MakeRGBA(40, 90, 200, 255), MakeRGBA(40, 90, 200, 128)}) {
    BenchFill(driver, screen, blender, 32, 32, color);
    BenchFill(driver, screen, blender, kScreenWidth, kScreenHeight, color);
  }
  BenchFlip(driver, window);

  SDL_DestroyRenderer(blender);
  driver.CloseVideoDriver();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
