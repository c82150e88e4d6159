// The processor time of a still map at a limited frame rate, headless: the map engine's loop
// drawing and presenting the 64 x 64 map of bench_map.h at 640 x 480 for some seconds, beside
// the fastest equivalent a game could pick for the same picture (the reference): a loop that
// blits one grabbed image of the map and presents it through the frame clock of Screen.flip.
// Both present through the engine's real path (the built video driver in a window on SDL's
// offscreen driver). Started by bench/map_idle_bench.sh, which also times the engine itself.
//
// Usage: bench_map_idle_bench [SECONDS [RATE]]   (default 10 seconds at 60 frames)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench_map.h"
#include "graphics/frame_clock.h"
#include "graphics/frame_presenter.h"
#include "map/map_devices.h"

namespace {

using namespace bench_map;

constexpr int kScreenWidth = 640, kScreenHeight = 480;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Measure {
  double processorSeconds = 0;
  long long frames = 0;
};

// Runs `work` and measures the processor time it takes and the frames it presents.
template <typename Work>
Measure Measured(Work work) {
  const long long framesBefore = GetPresentedFrameCount();
  const double before = ProcessorSeconds();
  work();
  return {ProcessorSeconds() - before, GetPresentedFrameCount() - framesBefore};
}

void Print(const char* what, const Measure& measure, int seconds) {
  std::printf("%-52s %8.3f s %9.1f %% %8lld\n", what, measure.processorSeconds,
              100.0 * measure.processorSeconds / seconds, measure.frames);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const int rate = argc > 2 ? std::atoi(argv[2]) : 60;
  if (seconds <= 0 || rate <= 0) {
    std::fprintf(stderr, "usage: bench_map_idle_bench [SECONDS [RATE]]\n");
    return 2;
  }
  if (!StartScreen(kScreenWidth, kScreenHeight)) {
    std::fprintf(stderr, "map_idle_bench: no window or video driver\n");
    return 1;
  }
  CallbackScripts scripts;
  BenchMaps maps;
  NoSounds sounds;
  CMapEngine engine(MapEngineServices{scripts, maps, sounds, SystemMapDevices()});
  const auto end = [seconds] {
    return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  };

  // The picture of the still map, grabbed in the map engine's first update.
  VideoImage picture = nullptr;
  scripts.run = [&] {
    engine.Render();
    picture = Video().GrabImage(0, 0, kScreenWidth, kScreenHeight);
    engine.Exit();
  };
  engine.SetUpdateScript("grab");
  if (!engine.Execute(MapName(64), rate) || !picture) {
    std::fprintf(stderr, "map_idle_bench: %s\n", engine.GetErrorText().c_str());
    return 1;
  }

  const Measure reference = Measured([&] {
    FrameClock clock;
    clock.SetRate(rate);
    for (const auto stop = end(); std::chrono::steady_clock::now() < stop;) {
      Video().BlitImage(picture, 0, 0, BLEND);
      clock.EndFrame(PresentFrame);
    }
  });

  const Measure ours = Measured([&] {
    const auto stop = end();
    scripts.run = [&] {
      if (std::chrono::steady_clock::now() >= stop) engine.Exit();
    };
    engine.Execute(MapName(64), rate);
  });

  std::printf("a still map of 4 layers at %d frames per second for %d s, %d x %d, headless:\n",
              rate, seconds, kScreenWidth, kScreenHeight);
  std::printf("%-52s %10s %11s %8s\n", "", "CPU time", "of a core", "frames");
  Print("reference: one grabbed image, blit + frame clock", reference, seconds);
  Print("the map engine's loop (draws the map every frame)", ours, seconds);
  Video().DestroyImage(picture);
  return 0;
}
