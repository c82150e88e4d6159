// Loading a map of 1024 x 1024 tiles in 4 layers with an embedded tileset of 4096 tiles of
// 16 x 16 (about 13 MB), from memory and from a host file, beside the plain reading of the
// same bytes into memory that any load must at least do. Goal: a load under 100 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "files/default_file_system.h"
#include "map/map_data.h"
#include "map/memory_file_system.h"

namespace {

// main builds one synthetic map, saves it to an in-memory file system and to a temporary host
// file, and points a global at both copies before any benchmark runs. The benchmarks take their
// input from that global: two time the bare bytes, three go through one shared loading loop. A
// reporter collects their times by benchmark name, and the summary looks them up by the same names
// to judge the goal.
constexpr int kLayerSide = 1024;
constexpr int kLayers = 4;
constexpr int kTiles = 4096;
constexpr double kGoalMilliseconds = 100.0;

MapData MakeMap() {
  MapData map;
  map.tileset = Tileset(16, 16);
  map.tileset.AppendTiles(kTiles);
  for (int t = 0; t < kTiles; ++t) {
    Tile& tile = map.tileset.GetTile(t);
    // 256 is the 16 x 16 pixels of one tile, so it must change together with the tileset size
    // above.
    for (int i = 0; i < 256; ++i) {
      tile.GetPixels()[i] = MakeRGBA(t, i, t + i);
    }
    tile.SetName("tile " + std::to_string(t));
    tile.SetAnimated(t % 8 == 0);
    // The modulo makes the last tile, 4095, lead back to 0, so each successor is an existing tile.
    tile.SetNextTile((t + 1) % kTiles);
    tile.SetDelay(t % 5);
    tile.GetObstructionMap().AddSegment({0, 0, 15, 0});
  }
  for (int l = 0; l < kLayers; ++l) {
    MapLayer layer;
    layer.SetName("layer " + std::to_string(l));
    layer.Resize(kLayerSide, kLayerSide);
    int* cells = layer.GetTiles();
    for (int i = 0; i < kLayerSide * kLayerSide; ++i) {
      // As 7 and 4096 share no factor, each layer uses every tile, and l shifts the pattern per
      // layer: in layer 1, cell 600 gives 4201 % 4096 = 105.
      cells[i] = (i * 7 + l) % kTiles;
    }
    for (int s = 0; s < 1000; ++s) {
      layer.GetObstructionMap().AddSegment({s, s, s + 16, s});
    }
    map.layers.push_back(std::move(layer));
  }
  for (int e = 0; e < 100; ++e) {
    auto person = std::make_unique<PersonEntity>();
    person->name = "person " + std::to_string(e);
    person->spriteset = "people.rss";
    person->scripts[0] = "SetPersonSpeed(GetCurrentPerson(), 2);";
    map.entities.push_back(std::move(person));
    map.zones.push_back(MapZone{e, e, e + 32, e + 32, 0, 8, "Zone();"});
  }
  return map;
}

struct Fixture {
  InMemoryFileSystem memory;
  std::string hostPath;
  std::string bytes;
};

// Not owned: it points at a local of main and is null until the setup has succeeded.
Fixture* fixture = nullptr;

void BM_PlainReadOfTheHostFile(benchmark::State& state) {
  for (auto _ : state) {
    std::FILE* stream = std::fopen(fixture->hostPath.c_str(), "rb");
    // Allocated inside the loop, so the reference also pays for a fresh, zero-filled buffer in
    // each iteration. The size comes from the copy saved in memory.
    std::string bytes(fixture->bytes.size(), '\0');
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    std::fclose(stream);
    benchmark::DoNotOptimize(got);
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_PlainCopyOfTheBytesInMemory(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes = fixture->bytes;
    benchmark::DoNotOptimize(bytes.data());
  }
}

// The map is constructed and destroyed within each iteration, so the time covers freeing it as
// well as loading it. Validation runs only after a successful load.
void LoadMap(benchmark::State& state, IFileSystem& fileSystem, const std::string& path,
             bool validate) {
  for (auto _ : state) {
    MapData map;
    if (!map.Load(path, fileSystem) || (validate && !map.Validate())) {
      state.SkipWithError("the map did not load");
      // SkipWithError only marks the run as failed; leaving the loop is up to this code.
      break;
    }
    benchmark::DoNotOptimize(map.layers.data());
  }
}

void BM_LoadMapFromMemory(benchmark::State& state) {
  LoadMap(state, fixture->memory, "maps/big.rmp", false);
}
void BM_LoadMapFromHostFile(benchmark::State& state) {
  LoadMap(state, HostFileSystem(), fixture->hostPath, false);
}
// Differs from the benchmark above only in the validation, so the gap between their times is what
// Validate costs.
void BM_LoadAndValidateMapFromHostFile(benchmark::State& state) {
  LoadMap(state, HostFileSystem(), fixture->hostPath, true);
}

// The reporter stores times in the unit set here without converting them, so the summary relies on
// kMillisecond throughout.
BENCHMARK(BM_PlainReadOfTheHostFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOfTheBytesInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMapFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMapFromHostFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndValidateMapFromHostFile)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps the real time per iteration of each benchmark, in milliseconds.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A failed run leaves no entry, which the summary then prints as -1.
      if (run.error_occurred) continue;
      milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> milliseconds;
};

void PrintSummary(const std::map<std::string, double>& times) {
  // Gives -1 for a benchmark without a recorded time, such as one filtered out on the command
  // line. The names must match the registered functions exactly.
  const auto time = [&times](const char* name) {
    const auto found = times.find(name);
    return found == times.end() ? -1.0 : found->second;
  };
  const double fromMemory = time("BM_LoadMapFromMemory");
  const double fromHost = time("BM_LoadMapFromHostFile");
  const double validated = time("BM_LoadAndValidateMapFromHostFile");
  std::printf("\n%d x %d map, %d layers, %d tiles of 16 x 16: %.1f MB\n", kLayerSide, kLayerSide,
              kLayers, kTiles, fixture->bytes.size() / 1e6);
  std::printf("load from memory:             %7.2f ms  (reference, plain copy of the bytes: %.2f ms)\n",
              fromMemory, time("BM_PlainCopyOfTheBytesInMemory"));
  std::printf("load from a host file:        %7.2f ms  (reference, plain read of the file: %.2f ms)\n",
              fromHost, time("BM_PlainReadOfTheHostFile"));
  std::printf("load and validate, host file: %7.2f ms\n", validated);
  // The slowest of the three loads decides, and the references don't count: 60, 80 and 120 ms give
  // 120, a miss. Exactly 100 ms also misses.
  const double worst = std::max(fromMemory, std::max(fromHost, validated));
  std::printf("goal: a load under %.0f ms: %s\n", kGoalMilliseconds,
              worst >= 0 && worst < kGoalMilliseconds ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Fixture setup;
  const MapData map = MakeMap();
  if (!map.Save("maps/big.rmp", setup.memory)) {
    std::fprintf(stderr, "map_load_bench: the map could not be saved\n");
    return 1;
  }
  // The same path is written out in BM_LoadMapFromMemory, so the two must change together.
  setup.bytes = setup.memory.files["maps/big.rmp"];
  // The process id keeps simultaneous runs from overwriting each other's file.
  setup.hostPath = (std::filesystem::temp_directory_path() /
                    ("vardel-map-bench-" + std::to_string(getpid()) + ".rmp")).string();
  if (!map.Save(setup.hostPath, HostFileSystem())) {
    std::fprintf(stderr, "map_load_bench: could not write %s\n", setup.hostPath.c_str());
    return 1;
  }
  fixture = &setup;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter.milliseconds);
  // Only now can the file go, since the host benchmarks reopen it in every iteration.
  std::filesystem::remove(setup.hostPath);
  benchmark::Shutdown();
  return 0;
}
