// The map engine drawing a 640 x 480 view of a 4-layer map of 16 x 16 tiles through the
// standard32 video driver, for a map of 64 x 64 and one of 4096 x 4096 tiles, with the camera
// moving through the middle of the map a few pixels a frame:
//   Render     CMapEngine::Render (layers, colour mask, no render script);
//   DirectBlit the reference: the same visible tiles blitted straight through the driver by a
//              loop that knows the layers are unscaled and the camera inside the map (the
//              fastest a game could draw these tiles), with the engine's own tile images;
//   Frame      a whole frame of the loop without presenting it: Render, then a full Update
//              (tile animation, colour fade, delayed and edge scripts, no persons).
// Goals: Render costs the same for both sizes and at most 1.2 times DirectBlit; a frame
// costs under 1 ms of CPU.
//
// The map is that of bench_map.h. The benchmarks run inside a running map engine: its update
// script, a C++ function here, runs them all.
//
// Run it from the build folder's bench/: the driver and base directory are ../dist beside
// this program unless VARDEL_DIRECTORY names another. SDL's offscreen video is used unless
// SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_map.h"
#include "graphics/video.h"
#include "map/map_devices.h"

namespace {

using namespace bench_map;

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kSides[] = {64, 4096};
constexpr int kColumns = kScreenWidth / kTileSize + 2, kRows = kScreenHeight / kTileSize + 2;
constexpr int kRepetitions = 9;

CMapEngine* engine = nullptr;

// The open map is `side` x `side`, with the camera of frame n on a path through its middle
// that keeps every cell drawn inside the 64 x 64 map.
void OpenMapOfSide(int side, int64_t frame) {
  std::string current;
  if (!engine->GetCurrentMap(current) || current != MapName(side)) {
    engine->ChangeMap(MapName(side));
  }
  const int middle = side * kTileSize / 2;
  engine->GetCamera().x = middle - 192 + int(frame * 3 % 352);
  engine->GetCamera().y = middle - 256 + int(frame * 2 % 496);
}

void BM_Render(benchmark::State& state, int side) {
  int64_t frame = 0;
  for (auto _ : state) {
    OpenMapOfSide(side, frame++);
    engine->Render();
  }
}

// The visible cells of each layer from the camera, as the engine places them for a camera
// inside the map, through the driver's plain blit with the engine's images; like the engine
// it leaves out the tiles that show nothing.
void BM_DirectBlit(benchmark::State& state, int side) {
  const VideoDriver& video = Video();
  int64_t frame = 0;
  for (auto _ : state) {
    OpenMapOfSide(side, frame++);
    const MapData& map = engine->GetMap();
    const TileAnimations& animations = engine->GetRunState().GetTileAnimations();
    const TileImages& images = engine->GetTileImages();
    const int left = engine->GetCamera().x - kScreenWidth / 2;
    const int top = engine->GetCamera().y - kScreenHeight / 2;
    for (const MapLayer& layer : map.layers) {
      for (int r = 0; r < kRows; ++r) {
        const int* cells = layer.GetTiles() + size_t(top / kTileSize + r) * layer.GetWidth();
        for (int c = 0; c < kColumns; ++c) {
          const int tile = animations.GetTileShown(cells[left / kTileSize + c]);
          if (!images.Shows(tile)) continue;
          video.BlitImage(images.GetNormal(tile), c * kTileSize - left % kTileSize,
                          r * kTileSize - top % kTileSize, BLEND);
        }
      }
    }
  }
}

void BM_Frame(benchmark::State& state, int side) {
  int64_t frame = 0;
  for (auto _ : state) {
    OpenMapOfSide(side, frame++);
    engine->Render();
    engine->Update(true);
  }
}

// The fastest repetition: what the work costs when nothing else on the machine gets in its way.
double Fastest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// Prints as usual and keeps the fastest repetition's CPU time per iteration of each
// benchmark, in ns.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.aggregate_name == "min") {
        nanoseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
  }
  std::map<std::string, double> nanoseconds;
};

std::string Name(const char* kind, int side) {
  return std::string(kind) + "/" + std::to_string(side) + "x" + std::to_string(side);
}

void PrintSummary(const std::map<std::string, double>& times) {
  const auto time = [&times](const char* kind, int side) {
    const auto found = times.find(Name(kind, side));
    return found == times.end() ? -1.0 : found->second / 1000.0;
  };
  std::printf("\n%d x %d view, %d layers of %d x %d tiles, CPU time per frame (fastest of %d):\n",
              kScreenWidth, kScreenHeight, kLayers, kTileSize, kTileSize, kRepetitions);
  std::printf("%-12s %12s %34s %24s\n", "map", "Render", "reference: direct driver blits",
              "Render + full Update");
  for (const int side : kSides) {
    std::printf("%4d x %-5d %9.1f us %31.1f us %21.1f us\n", side, side, time("Render", side),
                time("DirectBlit", side), time("Frame", side));
  }
  for (const int side : kSides) {
    std::printf("%d x %d: Render is %.2f times the direct blits (goal: at most 1.2)\n", side, side,
                time("Render", side) / time("DirectBlit", side));
  }
  std::printf("4096 x 4096 against 64 x 64: Render takes %.2f times the time (goal: 1)\n",
              time("Render", kSides[1]) / time("Render", kSides[0]));
  std::printf("a whole frame of the 4096 x 4096 map: %.3f ms of CPU (goal: under 1 ms)\n",
              time("Frame", kSides[1]) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  // The repetitions of all benchmarks take turns, so a busy machine slows them alike.
  std::vector<char*> arguments(argv, argv + argc);
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaving);
  argc = int(arguments.size());
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!StartScreen(kScreenWidth, kScreenHeight)) {
    std::fprintf(stderr, "map_render_bench: no window or video driver\n");
    return 1;
  }
  for (const int side : kSides) {
    for (const auto& [kind, function] :
         {std::pair{"Render", BM_Render}, {"DirectBlit", BM_DirectBlit}, {"Frame", BM_Frame}}) {
      benchmark::RegisterBenchmark(Name(kind, side).c_str(), function, side)
          ->Repetitions(kRepetitions)
          ->ComputeStatistics("min", Fastest)
          ->ReportAggregatesOnly(true);
    }
  }
  CallbackScripts scripts;
  BenchMaps maps;
  NoSounds sounds;
  CMapEngine mapEngine(MapEngineServices{scripts, maps, sounds, SystemMapDevices()});
  engine = &mapEngine;
  RecordingReporter reporter;
  // The map engine's first update runs every benchmark, then ends the engine.
  scripts.run = [&] {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    mapEngine.Exit();
  };
  mapEngine.SetUpdateScript("benchmarks");
  if (!mapEngine.Execute(MapName(kSides[0]), 60)) {
    std::fprintf(stderr, "map_render_bench: %s\n", mapEngine.GetErrorText().c_str());
    return 1;
  }
  PrintSummary(reporter.nanoseconds);
  benchmark::Shutdown();
  return 0;
}
