// The bare cost of the engine's two big start-up pieces, for startup_bench.sh to print beside
// the engine's own start: SpiderMonkey (JS_Init, a context, a global object with the standard
// classes) and then SDL (the video subsystem, a window and a renderer). Each stamp is taken
// when its piece is done, so "+sdl_window" counts everything before it too.
//
//   bench_startup_bare STAMP_FILE
//
// Writes one line per finished piece to STAMP_FILE, "<CLOCK_MONOTONIC milliseconds> <label>",
// the format bench_startup_launcher reads.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstring>

#include <js/Initialization.h>
#include <jsapi.h>

namespace {

constexpr uint32_t kHeapLimitBytes = 1024u * 1024u * 1024u;

const JSClassOps kGlobalClassOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    JS_GlobalObjectTraceHook,
};
const JSClass kGlobalClass = {
    "global", JSCLASS_GLOBAL_FLAGS, &kGlobalClassOps, nullptr, nullptr, nullptr,
};

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The interpreter with a global object in whose realm the context stays; null on failure.
JSContext* StartInterpreter(JS::PersistentRootedObject& global) {
  if (!JS_Init()) return nullptr;
  JSContext* cx = JS_NewContext(kHeapLimitBytes);
  if (!cx) return nullptr;
  if (!JS::InitSelfHostedCode(cx)) return nullptr;
  JS::RealmOptions options;
  global.init(cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook,
                                     options));
  if (!global) return nullptr;
  JS::EnterRealm(cx, global);
  if (!JS::InitRealmStandardClasses(cx)) return nullptr;
  return cx;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s STAMP_FILE\n", argv[0]);
    return 2;
  }
  JS::PersistentRootedObject global;
  JSContext* cx = StartInterpreter(global);
  if (!cx) {
    std::fprintf(stderr, "SpiderMonkey did not start\n");
    return 1;
  }
  const long long interpreterReady = MonotonicMilliseconds();

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return 1;
  }
  const long long videoReady = MonotonicMilliseconds();
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, 0, 640, 480,
                                        SDL_WINDOW_SHOWN);
  const long long windowReady = MonotonicMilliseconds();
  // The same renderer the video driver makes: without a display, the software one on the
  // window's own surface.
  const char* video = SDL_GetCurrentVideoDriver();
  const bool headless = video && (!strcmp(video, "offscreen") || !strcmp(video, "dummy"));
  if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, headless ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "SDL window or renderer: %s\n", SDL_GetError());
    return 1;
  }
  const long long rendererReady = MonotonicMilliseconds();

  FILE* stamps = std::fopen(argv[1], "w");
  if (!stamps) return 1;
  std::fprintf(stamps, "%lld spidermonkey\n%lld +sdl_video\n", interpreterReady, videoReady);
  std::fprintf(stamps, "%lld +sdl_window\n%lld +sdl_renderer\n", windowReady, rendererReady);
  std::fclose(stamps);

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  JS::LeaveRealm(cx, nullptr);
  global.reset();
  JS_DestroyContext(cx);
  JS_ShutDown();
  return 0;
}
