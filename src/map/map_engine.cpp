/*
 * Starts and ends a run of the map engine and carries out operations that scripts ask of it.
 * Execute keeps control for the whole run, from opening the map through the loop to closing it, so
 * calls made by scripts meanwhile reach the loop through shared state such as exitRequested.
 * Compile and RunScript are the way to the script services here, and Fail keeps the reason of a
 * failure in lastError.
 */
#include "map/map_engine.h"

#include <utility>

#include "map/map_devices.h"
#include "map/map_files.h"

namespace {

constexpr int kMaxAppendedLayerSide = 4095;

}  // namespace

CMapEngine::CMapEngine(const MapEngineServices& services)
    : scripts(services.scripts),
      files(services.files),
      devices(services.devices),
      timing(services.devices.GetTimer()),
      tileImages(services.devices.GetVideo()),
      music(services.sounds) {}

// The members go in reverse order: the scripts first, then the music, the tile images and the
// map.
CMapEngine::~CMapEngine() = default;

bool CMapEngine::Execute(const std::string& name, int fps) {
  // Both refusals come before any run state changes, so a script that starts the engine from
  // inside a run leaves that run's rate, music and flags alone.
  if (running) return Fail("Map engine is already running!");
  if (fps <= 0) return Fail("fps must be greater than zero!");
  running = true;
  stopRequested = false;
  timing.SetRate(fps);
  lastError.clear();
  // Music and colour mask start afresh, while key bindings and the update and render scripts are
  // not touched and carry over from before the run.
  music.Release();
  colorMask.Reset();
  // Keys held down already when the engine starts are not pressed in its first frame.
  keys = devices.UpdateInput();
  // The chain stops at the first failure: when opening or the loop fails, CloseMap and its leave
  // scripts are skipped. The lines below still run, so the engine can be started again.
  const bool succeeded = OpenMap(name) && RunLoop() && CloseMap();
  running = false;
  timing.SetRate(0);
  return succeeded;
}

bool CMapEngine::Exit() {
  if (!CheckRunning("ExitMapEngine()")) return false;
  exitRequested = true;
  return true;
}

void CMapEngine::RequestStop() {
  // Without this check a request made while idle would leave exitRequested set, and the next run's
  // loop would end before its first frame.
  if (!running) return;
  exitRequested = true;
  stopRequested = true;
}

bool CMapEngine::SetFrameRate(int fps) {
  const bool valid = CheckRunning("SetMapEngineFrameRate()") &&
                     (fps > 0 || Fail("fps must be greater than zero!"));
  if (!valid) {
    exitRequested = true;
    return false;
  }
  timing.SetRate(fps);
  timing.Resynchronize();
  return true;
}

bool CMapEngine::GetFrameRate(int& fps) {
  if (!CheckRunning("GetMapEngineFrameRate()")) return false;
  fps = timing.GetRate();
  return true;
}

bool CMapEngine::GetCurrentMap(std::string& name) {
  if (!CheckRunning("GetCurrentMap()")) return false;
  name = currentMap;
  // CloseMap clears the name after the leave scripts, so those can still ask for it. An empty name
  // gives false and leaves the last error as it was.
  return !name.empty();
}

bool CMapEngine::SetDelayScript(int frames, const std::string& text) {
  if (!CheckRunning("SetDelayScript()")) return false;
  ScriptHandle script;
  std::string error;
  // Compiling comes before queueing, so a text that does not compile adds nothing to the queue.
  if (!Compile(text, script, error)) return Fail("Could not compile delay script\n" + error);
  delayedScripts.Add(frames, std::move(script));
  return true;
}

bool CMapEngine::SetUpdateScript(const std::string& text) {
  updateScript.Reset();
  std::string error;
  return Compile(text, updateScript, error) || Fail("Could not compile update script");
}

bool CMapEngine::SetRenderScript(const std::string& text) {
  renderScript.Reset();
  std::string error;
  return Compile(text, renderScript, error) || Fail("Could not compile render script");
}

// The result is false in every case, which lets callers write `condition || Fail(...)` as test and
// report in one.
bool CMapEngine::Fail(const std::string& text) {
  lastError = text;
  return false;
}

bool CMapEngine::CheckRunning(const std::string& function) {
  return running || Fail(function + " called while map engine was not running");
}

bool CMapEngine::CheckLayer(const std::string& function, int layer) {
  if (!running) return Fail(function + " called while map engine isn't running");
  // With 3 layers, 0 to 2 pass and 3 is refused.
  if (layer < 0 || layer >= static_cast<int>(map.layers.size())) {
    return Fail("Invalid layer index: " + std::to_string(layer));
  }
  return true;
}

MapView CMapEngine::GetView() {
  MapView view;
  view.screenWidth = devices.GetScreenWidth();
  view.screenHeight = devices.GetScreenHeight();
  view.cameraX = camera.x;
  view.cameraY = camera.y;
  view.tileWidth = map.tileset.GetTileWidth();
  view.tileHeight = map.tileset.GetTileHeight();
  view.widthInTiles = runState.GetWidthInTiles();
  view.heightInTiles = runState.GetHeightInTiles();
  view.repeating = map.repeating;
  return view;
}

bool CMapEngine::SetLayerRenderer(int layer, const std::string& text) {
  if (!CheckLayer("SetLayerRenderer()", layer)) return false;
  if (layerRenderers.size() < map.layers.size()) layerRenderers.resize(map.layers.size());
  // The reference is taken after the resize, because growing the vector can move its slots.
  ScriptHandle& renderer = layerRenderers[layer];
  renderer.Reset();
  std::string error;
  return Compile(text, renderer, error) || Fail("Could not compile layer renderer");
}

bool CMapEngine::AppendLayer(int width, int height, int tile) {
  if (!running || width < 1 || width > kMaxAppendedLayerSide || height < 1 ||
      height > kMaxAppendedLayerSide || tile < 0 || tile >= map.tileset.GetNumTiles()) {
    return false;
  }
  MapLayer layer;
  if (!layer.Resize(width, height)) return false;
  layer.Fill(tile);
  // Adding a layer can move the others in memory, so a MapLayer reference taken before this call
  // must not be used after it.
  map.layers.push_back(std::move(layer));
  const int index = static_cast<int>(map.layers.size()) - 1;
  // The result is not needed; the call gives the new layer its run-time state.
  runState.GetLayerState(index);
  layerRenderers.resize(map.layers.size());
  return true;
}

bool CMapEngine::AppendTiles(int count) { return running && map.tileset.AppendTiles(count); }

bool CMapEngine::SaveMap(const std::string& path) { return running && files.SaveMap(path, map); }

bool CMapEngine::SaveTileset(const std::string& path) {
  return running && files.SaveTileset(path, map.tileset);
}

// FIXME: attach to the person of that name once persons exist; until then there is none.
bool CMapEngine::AttachCamera(const std::string& person) {
  // A camera whose person is missing follows nobody.
  camera.person = -1;
  camera.attached = false;
  return Fail("Person '" + person + "' doesn't exist");
}

// FIXME: give the camera person's name once persons exist; until then the camera is never
// attached.
bool CMapEngine::GetCameraPerson(std::string&) {
  return camera.attached || Fail("Camera not attached!");
}

// The handle is assigned only on success, so on failure it keeps what it held; callers that want
// the old script gone reset it first.
bool CMapEngine::Compile(const std::string& text, ScriptHandle& handle, std::string& error) {
  CScript* compiled = scripts.CompileScript(text, error);
  if (!compiled) return false;
  handle = ScriptHandle(scripts, compiled);
  return true;
}

bool CMapEngine::RunScript(CScript* script, std::string& error) {
  // A stopped game counts as success, so callers unwind without reporting an error.
  if (stopRequested) return true;
  bool stop = false;
  const bool succeeded = scripts.ExecuteScript(script, stop, error);
  // The stop is noted even when the script failed, and exitRequested is never cleared here, so a
  // later script cannot undo it.
  if (stop) exitRequested = true;
  return succeeded;
}
