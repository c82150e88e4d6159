// The visible tiles of a 640 x 480 view of a 4-layer map of 16 x 16 tiles (three plain layers
// and a parallax layer that scrolls by itself), for a 64 x 64 and a 4096 x 4096 map, with the
// camera scrolling through the middle of the map. The cost must not depend on the map's size.
// Reference: a direct loop over the visible cells of each layer that knows the layers are
// unscaled and the camera inside the map, handing the same tiles to the same sink.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "map/layer_view.h"
#include "map/map_run_state.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTileSize = 16;
constexpr int kTiles = 256;
constexpr int kLayers = 4;
constexpr int kSides[] = {64, 4096};

struct Fixture {
  MapData map;
  MapRunState state;
};

Fixture* MakeFixture(int side) {
  auto* fixture = new Fixture;
  MapData& map = fixture->map;
  map.tileset = Tileset(kTileSize, kTileSize);
  map.tileset.AppendTiles(kTiles);
  for (int t = 0; t < kTiles; t += 8) {
    map.tileset.GetTile(t).SetAnimated(true);
    map.tileset.GetTile(t).SetNextTile(t + 1);
    map.tileset.GetTile(t).SetDelay(3);
  }
  for (int l = 0; l < kLayers; ++l) {
    MapLayer layer;
    layer.Resize(side, side);
    int* cells = layer.GetTiles();
    for (int64_t i = 0; i < int64_t(side) * side; ++i) {
      cells[i] = int((i * 7 + l * 13) % kTiles);
    }
    if (l == kLayers - 1) {
      layer.SetParallax(true);
      layer.SetParallaxFactors(0.5f, 0.5f);
      layer.SetScrolling(1.0f, 0.5f);
    }
    map.layers.push_back(std::move(layer));
  }
  fixture->state.Open(map);
  return fixture;
}

std::map<int, Fixture*> fixtures;

// Adds up what it is given so that nothing can be left out.
class SummingSink final : public ITileSink {
public:
  void BlitTile(int tile, int x, int y, bool masked) override {
    sum += tile + x + y + masked;
    ++tiles;
  }
  void TransformBlitTile(int tile, const Quad& corners, bool masked) override {
    sum += tile + corners.x[0] + corners.y[0] + masked;
    ++tiles;
  }
  int64_t sum = 0;
  int64_t tiles = 0;
};

// The camera of frame n: the same path through the middle of every map, a few pixels a frame.
MapView ViewOfFrame(const Fixture& fixture, int64_t frame) {
  const int middle = fixture.map.layers[0].GetWidth() * kTileSize / 2;
  MapView view;
  view.screenWidth = kScreenWidth;
  view.screenHeight = kScreenHeight;
  view.tileWidth = view.tileHeight = kTileSize;
  view.widthInTiles = fixture.state.GetWidthInTiles();
  view.heightInTiles = fixture.state.GetHeightInTiles();
  view.cameraX = middle - 192 + int(frame * 3 % 384);
  view.cameraY = middle - 256 + int(frame * 2 % 512);
  return view;
}

void BM_VisibleTiles(benchmark::State& benchmarkState, int side) {
  Fixture& fixture = *fixtures.at(side);
  SummingSink sink;
  int64_t frame = 0;
  for (auto _ : benchmarkState) {
    const MapView view = ViewOfFrame(fixture, frame++);
    LayerOffsets offsets;
    for (int l = 0; l < kLayers; ++l) {
      offsets = DrawLayer(view, fixture.map.layers[l], fixture.state.GetLayerState(l),
                          fixture.state.GetTileAnimations(), kTiles, offsets, sink);
    }
    benchmark::DoNotOptimize(offsets);
  }
  benchmark::DoNotOptimize(sink.sum);
  benchmarkState.counters["tiles"] = double(sink.tiles) / double(frame);
}

void BM_DirectLoopOverTheVisibleCells(benchmark::State& benchmarkState, int side) {
  Fixture& fixture = *fixtures.at(side);
  const TileAnimations& animations = fixture.state.GetTileAnimations();
  SummingSink summingSink;
  // Through the interface, as the layer drawing calls it: the compiler may not see which sink
  // it is and inline the call.
  ITileSink* opaque = &summingSink;
  benchmark::DoNotOptimize(opaque);
  ITileSink& sink = *opaque;
  int64_t frame = 0;
  for (auto _ : benchmarkState) {
    const MapView view = ViewOfFrame(fixture, frame++);
    for (const MapLayer& layer : fixture.map.layers) {
      const int left = view.cameraX - kScreenWidth / 2, top = view.cameraY - kScreenHeight / 2;
      const int columns = kScreenWidth / kTileSize + 2, rows = kScreenHeight / kTileSize + 2;
      for (int r = 0; r < rows; ++r) {
        const int* cells = layer.GetTiles() + size_t(top / kTileSize + r) * layer.GetWidth();
        for (int c = 0; c < columns; ++c) {
          sink.BlitTile(animations.GetTileShown(cells[left / kTileSize + c]),
                        c * kTileSize - left % kTileSize, r * kTileSize - top % kTileSize, false);
        }
      }
    }
  }
  benchmark::DoNotOptimize(summingSink.sum);
  benchmarkState.counters["tiles"] = double(summingSink.tiles) / double(frame);
}

// Prints as usual and keeps the median time per frame of each benchmark, in nanoseconds.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.aggregate_name == "median") {
        nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> nanoseconds;
};

std::string Name(const char* kind, int side) {
  return std::string(kind) + "/" + std::to_string(side) + "x" + std::to_string(side);
}

void PrintSummary(const std::map<std::string, double>& times) {
  const auto time = [&times](const std::string& name) {
    const auto found = times.find(name);
    return found == times.end() ? -1.0 : found->second;
  };
  const int tilesPerFrame =
      kLayers * (kScreenWidth / kTileSize + 2) * (kScreenHeight / kTileSize + 2);
  std::printf(
      "\nvisible tiles of a %d x %d view, %d layers of %d x %d tiles (%d tiles), per frame"
      " (median of 5):\n",
      kScreenWidth, kScreenHeight, kLayers, kTileSize, kTileSize, tilesPerFrame);
  std::printf("%-12s %14s %44s\n", "map", "ours", "reference: direct loop over visible cells");
  for (const int side : kSides) {
    std::printf("%4d x %-5d %11.0f ns %41.0f ns\n", side, side, time(Name("VisibleTiles", side)),
                time(Name("DirectLoop", side)));
  }
  const double small = time(Name("VisibleTiles", kSides[0]));
  const double large = time(Name("VisibleTiles", kSides[1]));
  std::printf("4096 x 4096 against 64 x 64: %.2f times the time\n",
              small > 0 ? large / small : -1.0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const int side : kSides) {
    fixtures[side] = MakeFixture(side);
    benchmark::RegisterBenchmark(Name("VisibleTiles", side).c_str(), BM_VisibleTiles, side)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(Name("DirectLoop", side).c_str(), BM_DirectLoopOverTheVisibleCells,
                                 side)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter.nanoseconds);
  benchmark::Shutdown();
  for (const auto& entry : fixtures) delete entry.second;
  return 0;
}
