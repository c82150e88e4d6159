#pragma once
// What the map engine benchmarks share: the benchmark map, services that serve it, scripts
// that are C++ functions, and the screen on the built video driver.
//
// The map: 4 layers of 16 x 16 tiles over 64 tiles. The ground layer holds opaque tiles; the
// three layers above it hold the fully transparent tile in most cells and a tile with soft
// edges (alpha 0 to 255) in 1 of 4, 8 and 16 cells; 1 ground tile in 8 is animated. The camera
// starts in the middle.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "files/playlist.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "map/map_engine.h"
#include "map/map_files.h"
#include "platform/sound_services.h"
#include "shell/window_procedure.h"

namespace bench_map {

constexpr int kTileSize = 16;
constexpr int kLayers = 4;
constexpr int kTiles = 64;
constexpr int kTransparentTile = kTiles - 1;

// Tile t < 32: opaque ground; 32 <= t < 63: soft-edged; 63: fully transparent.
inline RGBA PixelOf(int tile, int x, int y) {
  const uint8_t r = uint8_t(tile * 37 + x * 5), g = uint8_t(tile * 11 + y * 7), b = uint8_t(x * y);
  if (tile < 32) return MakeRGBA(r, g, b, 255);
  if (tile == kTransparentTile) return MakeRGBA(0, 0, 0, 0);
  const int edge = std::min(std::min(x, 15 - x), std::min(y, 15 - y));
  return MakeRGBA(r, g, b, uint8_t(std::min(255, edge * 64)));
}

inline int CellOf(int layer, int64_t i) {
  if (layer == 0) return int((i * 7) % 32);
  const int64_t every = int64_t(1) << (layer + 1);  // 4, 8, 16
  return i % every == 0 ? int(32 + (i / every) % 31) : kTransparentTile;
}

inline MapData MakeMap(int side) {
  MapData map;
  map.tileset = Tileset(kTileSize, kTileSize);
  map.tileset.AppendTiles(kTiles);
  for (int t = 0; t < kTiles; ++t) {
    Tile& tile = map.tileset.GetTile(t);
    for (int y = 0; y < kTileSize; ++y) {
      for (int x = 0; x < kTileSize; ++x) tile.GetPixels()[y * kTileSize + x] = PixelOf(t, x, y);
    }
    if (t % 8 == 1 && t < 32) {
      tile.SetAnimated(true);
      tile.SetNextTile(t + 1);
      tile.SetDelay(3);
    }
  }
  for (int l = 0; l < kLayers; ++l) {
    MapLayer layer;
    layer.Resize(side, side);
    int* cells = layer.GetTiles();
    for (int64_t i = 0; i < int64_t(side) * side; ++i) cells[i] = CellOf(l, i);
    map.layers.push_back(std::move(layer));
  }
  map.startX = map.startY = side * kTileSize / 2;
  return map;
}

// "<side>.rmp" is the map of side x side tiles.
inline std::string MapName(int side) { return std::to_string(side) + ".rmp"; }

class BenchMaps final : public IMapFiles {
public:
  MapLoadResult LoadMap(const std::string& name, MapData& map) override {
    const int side = std::atoi(name.c_str());
    if (side <= 0 || name != MapName(side)) return MapLoadResult::kNotLoaded;
    map = MakeMap(side);
    return MapLoadResult::kLoaded;
  }
  bool SaveMap(const std::string&, const MapData&) override { return false; }
  bool SaveTileset(const std::string&, const Tileset&) override { return false; }
};

class NoSounds final : public ISoundServices {
public:
  std::shared_ptr<IOutputStream> LoadSound(const std::string&, bool) override { return nullptr; }
  std::shared_ptr<IMidiStream> LoadMidi(const std::string&) override { return nullptr; }
  bool ReadPlaylist(const std::string&, Playlist&) override { return false; }
};

// Every text compiles into the one script, whose run is `run`.
class CallbackScripts final : public ICompiledScripts {
public:
  std::function<void()> run = [] {};
  CScript* CompileScript(const std::string&, std::string&) override {
    return reinterpret_cast<CScript*>(this);
  }
  bool IsScriptRunning(CScript*) override { return running; }
  bool ExecuteScript(CScript*, bool& stop, std::string&) override {
    stop = false;
    running = true;
    run();
    running = false;
    return true;
  }
  void DestroyScript(CScript*) override {}

private:
  bool running = false;
};

// The window and the built video driver at width x height, on SDL's offscreen video unless
// SDL_VIDEODRIVER says otherwise, with the build's base directory beside this program unless
// VARDEL_DIRECTORY names one.
inline bool StartScreen(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (!std::getenv("VARDEL_DIRECTORY") && length > 0) {
    std::string folder(self, size_t(length));
    folder.resize(folder.rfind('/'));
    setenv("VARDEL_DIRECTORY", (folder + "/../dist").c_str(), 1);
  }
  InstallWindowProcedure();
  if (!RegisterWindowClass() || !CreateMainWindow() || !LoadVideoDriver("standard32.so")) {
    return false;
  }
  SwitchResolution(width, height);
  return true;
}

}  // namespace bench_map
