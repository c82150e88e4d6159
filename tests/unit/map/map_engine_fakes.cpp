#include "map/map_engine_fakes.h"

#include <algorithm>

namespace map_engine_test {

// ---- Scripts ----

int FakeScripts::RunsOf(const std::string& text) const {
  return static_cast<int>(std::count(runs.begin(), runs.end(), text));
}

CScript* FakeScripts::CompileScript(const std::string& source, std::string& error) {
  if (source.compare(0, 12, "syntax error") == 0) {
    error = "SyntaxError: " + source;
    return nullptr;
  }
  // The handle given out is this record's address; its first reference belongs to the caller, who
  // gives it back through DestroyScript.
  auto* script = new Script{source};
  scripts.insert(script);
  ++live;
  return reinterpret_cast<CScript*>(script);
}

FakeScripts::Script* FakeScripts::Alive(CScript* handle) {
  auto* script = reinterpret_cast<Script*>(handle);
  // Only the pointer's value is looked up, so a handle already released can be tested without
  // reading freed memory.
  if (scripts.count(script) == 0) {
    ADD_FAILURE() << "a script was used after its last release";
    return nullptr;
  }
  return script;
}

bool FakeScripts::IsScriptRunning(CScript* handle) {
  if (!handle) return false;
  Script* script = Alive(handle);
  return script && (script->running || claimRunning.count(script->text) != 0);
}

bool FakeScripts::ExecuteScript(CScript* handle, bool& stop, std::string& error) {
  stop = false;
  Script* script = handle ? Alive(handle) : nullptr;
  if (!script) return false;
  // The run's own reference keeps the record alive if the behaviour destroys its script: the count
  // goes 1, 2, back to 1, and the Release below then deletes it.
  ++script->references;
  // Remembered so that a nested run of the same script does not clear the flag of the outer one.
  const bool wasRunning = script->running;
  script->running = true;
  const std::string text = script->text;
  // Recorded before the behaviour runs, so failed runs count too, and an outer run is listed
  // before those nested in it.
  runs.push_back(text);
  ScriptRun run;
  const auto behaviour = behaviours.find(text);
  bool succeeded = true;
  if (behaviour != behaviours.end()) {
    const Behaviour copy = behaviour->second;  // the behaviour may replace itself
    succeeded = copy(run);
  }
  // Must come before Release, which may delete the record.
  script->running = wasRunning;
  Release(script);
  // A failed run also reports a stop; `error` is left untouched by a successful one.
  stop = run.stop || !succeeded;
  if (!succeeded) error = run.error;
  return succeeded;
}

void FakeScripts::DestroyScript(CScript* handle) {
  if (Script* script = handle ? Alive(handle) : nullptr) Release(script);
}

void FakeScripts::Release(Script* script) {
  if (--script->references > 0) return;
  // Leaving the set before deletion is what lets Alive report later uses. `live` counts scripts,
  // not references.
  scripts.erase(script);
  delete script;
  --live;
}

// ---- Maps ----

MapLoadResult FakeMapFiles::LoadMap(const std::string& name, MapData& map) {
  // Checked first, so a name that also has a map still gives kNotResolved.
  if (unreachableFolders.count(name)) return MapLoadResult::kNotResolved;
  const auto found = maps.find(name);
  if (found == maps.end()) return MapLoadResult::kNotLoaded;
  map = found->second();
  return MapLoadResult::kLoaded;
}

bool FakeMapFiles::SaveMap(const std::string& path, const MapData&) {
  // Noted even when the save is set to fail, so a test can see the attempt.
  saved[path] = "map";
  return saveSucceeds;
}

bool FakeMapFiles::SaveTileset(const std::string& path, const Tileset&) {
  saved[path] = "tileset";
  return saveSucceeds;
}

// Spreads the tile number over red and green so that MakeImage can read it back: tile 300 gives
// red 44 and green 1, and 44 + 1 * 256 is 300.
RGBA TileColor(int tile) { return MakeRGBA(tile & 255, (tile >> 8) & 255, 200, 255); }

MapData MakeMap(int layers, int width, int height, int tiles) {
  MapData map;
  map.tileset = Tileset(4, 4);
  map.tileset.AppendTiles(tiles);
  for (int t = 0; t < tiles; ++t) {
    Tile& tile = map.tileset.GetTile(t);
    std::fill(tile.GetPixels(), tile.GetPixels() + 16, TileColor(t));
  }
  for (int l = 0; l < layers; ++l) {
    MapLayer layer;
    layer.Resize(width, height);
    for (int y = 0; y < height; ++y) {
      // `tiles` must not be 0 when there are cells. With 4 tiles, cell (3, 2) of layer 0 holds 5 %
      // 4 = 1.
      for (int x = 0; x < width; ++x) layer.SetTile(x, y, (x + y + l) % tiles);
    }
    map.layers.push_back(std::move(layer));
  }
  return map;
}

// ---- Sounds ----

std::shared_ptr<IOutputStream> FakeSounds::LoadSound(const std::string& name, bool streaming) {
  calls.push_back("LoadSound " + name + (streaming ? " streaming" : " whole"));
  return files.count(name) ? MakeSilentOutputStream() : nullptr;
}

std::shared_ptr<IMidiStream> FakeSounds::LoadMidi(const std::string& name) {
  calls.push_back("LoadMidi " + name);
  return files.count(name) ? MakeSilentMidiStream() : nullptr;
}

bool FakeSounds::ReadPlaylist(const std::string& name, Playlist& playlist) {
  calls.push_back("ReadPlaylist " + name);
  // Keeps whatever the read prints out of the test's output; the captured text is dropped.
  testing::internal::CaptureStdout();
  const bool read = playlist.Read(name, playlists);
  testing::internal::GetCapturedStdout();
  return read;
}

// ---- The machine ----

namespace {

// The fake driver's calls reach the devices that made it; one at a time.
FakeDevices* drawing = nullptr;

// The tile an image shows: its colour says (TileColor); other pixels give -1.
FakeDevices::Image* MakeImage(const RGBA* pixels) {
  // The first pixel stands for the whole image, which is enough for tiles of a single colour.
  const RGBA first = pixels[0];
  const int tile = first.blue == 200 ? first.red + first.green * 256 : -1;
  return new FakeDevices::Image{tile, first.alpha == 0};
}

FakeDevices::Image* ImageOf(VideoImage image) {
  return reinterpret_cast<FakeDevices::Image*>(image);
}

void Record(const char* what, VideoImage image, int x, int y, RGBA color) {
  const FakeDevices::Image* made = ImageOf(image);
  // Copies the image's facts, so the record stays valid after the image is destroyed.
  drawing->calls.push_back(DrawCall{what, made->tile, made->transparent, x, y, color});
}

VideoImage CreateImage(int, int, const RGBA* pixels) {
  ++drawing->liveImages;
  return reinterpret_cast<VideoImage>(MakeImage(pixels));
}

void DestroyImage(VideoImage image) {
  --drawing->liveImages;
  delete ImageOf(image);
}

void BlitImage(VideoImage image, int x, int y, int) { Record("blit", image, x, y, RGBA{}); }
void BlitImageMask(VideoImage image, int x, int y, RGBA mask) {
  Record("blitMask", image, x, y, mask);
}
void TransformBlitImage(VideoImage image, int x[4], int y[4], int) {
  Record("transform", image, x[0], y[0], RGBA{});
}
void TransformBlitImageMask(VideoImage image, int x[4], int y[4], RGBA mask) {
  Record("transformMask", image, x[0], y[0], mask);
}
void DrawRectangle(int x, int y, int, int, RGBA color) {
  drawing->calls.push_back(DrawCall{"rectangle", -1, false, x, y, color});
}

}  // namespace

FakeDevices::FakeDevices() {
  // The newest devices take over the driver calls, and destroying any devices disconnects them
  // all, so an engine should draw only while its own are the last made.
  drawing = this;
  video.CreateImage = CreateImage;
  video.DestroyImage = DestroyImage;
  video.BlitImage = BlitImage;
  video.BlitImageMask = BlitImageMask;
  video.TransformBlitImage = TransformBlitImage;
  video.TransformBlitImageMask = TransformBlitImageMask;
  video.DrawRectangle = DrawRectangle;
}

FakeDevices::~FakeDevices() {
  // The rig declares its engine last, so the engine is destroyed before this count is checked.
  EXPECT_EQ(liveImages, 0) << "driver images still held";
  drawing = nullptr;
}

void FakeDevices::PresentFrame() {
  ++presented;
  // Runs between the count and the clearing, so the hook sees this frame included in `presented`
  // and its draw calls still listed.
  onPresent();
  calls.clear();
}

KeySnapshot Held(std::initializer_list<int> keys) {
  KeySnapshot snapshot;
  for (int key : keys) snapshot.Set(key, true);
  return snapshot;
}

// ---- The engine over the fakes ----

MapEngineRig::MapEngineRig() : engine(MapEngineServices{scripts, files, sounds, devices}) {
  files.maps["test.rmp"] = [] { return MakeMap(); };
}

bool MapEngineRig::RunUpdates(const std::function<void(int update)>& body, int fps,
                              const std::string& mapName) {
  int update = 0;
  scripts.On("update", [&](ScriptRun&) {
    body(++update);
    return true;
  });
  EXPECT_TRUE(engine.SetUpdateScript("update"));
  const bool succeeded = engine.Execute(mapName, fps);
  // The engine may still hold the compiled script, but replacing the entry for its text is enough
  // to disarm it.
  scripts.On("update", [](ScriptRun&) { return true; });  // `body` goes out of scope
  return succeeded;
}

std::string MapEngineRig::Passes(int updates, const std::function<void(int)>& during) {
  std::string passes;
  int presented = 0;
  RunUpdates([&](int update) {
    during(update);
    // A present since the previous update marks this pass as drawn. Counting starts from 0, so the
    // first letter is right only on devices that have not presented yet.
    passes += devices.presented > presented ? 'D' : '-';
    presented = devices.presented;
    if (update == updates) engine.Exit();
  });
  return passes;
}

void MapEngineRig::TakesTime(const std::string& text, int milliseconds) {
  scripts.On(text, [this, milliseconds](ScriptRun&) {
    // Moves the clock directly, so the time passes without counting as a sleep.
    devices.timer.now += milliseconds;
    return true;
  });
}

}  // namespace map_engine_test
