// The update step of the map engine.
#include "map/map_engine.h"

bool CMapEngine::Update(bool full) {
  if (!CheckRunning("UpdateMapEngine()")) return false;
  runState.Advance(map);
  // FIXME: update the persons (commands, movement, talking, the input persons' zones), and
  // when full check the triggers of the input persons, once persons exist.
  colorMask.Advance();
  if (!RunDelayedScripts()) return false;
  if (full && !RunEdgeScripts()) return false;
  // FIXME: an attached camera follows its person, once persons exist.
  return RunUpdateScript();
}

bool CMapEngine::RunDelayedScripts() {
  return delayedScripts.Advance([this](CScript* script) {
    std::string error;
    if (!RunScript(script, error)) return Fail("Could not execute delay script\n" + error);
    timing.ResynchronizeIfLate();
    return true;
  });
}

// While the camera is beyond an edge of its layer, that edge's scripts run in every full
// update: those of west or east, then those of north or south. The first may change the map,
// so the second looks at the camera and its layer again.
bool CMapEngine::RunEdgeScripts() {
  int64_t width = 0, height = 0;
  if (!GetCameraLayerSize(width, height)) return true;
  const int across = camera.x < 0       ? SCRIPT_ON_LEAVE_MAP_WEST
                     : camera.x > width ? SCRIPT_ON_LEAVE_MAP_EAST
                                        : -1;
  if (across >= 0 && !RunEdgeScript(across)) return false;
  if (!GetCameraLayerSize(width, height)) return true;
  const int down = camera.y < 0        ? SCRIPT_ON_LEAVE_MAP_NORTH
                   : camera.y > height ? SCRIPT_ON_LEAVE_MAP_SOUTH
                                       : -1;
  return down < 0 || RunEdgeScript(down);
}

bool CMapEngine::GetCameraLayerSize(int64_t& width, int64_t& height) const {
  if (camera.layer < 0 || camera.layer >= static_cast<int>(map.layers.size())) return false;
  const MapLayer& layer = map.layers[camera.layer];
  width = int64_t(layer.GetWidth()) * map.tileset.GetTileWidth();
  height = int64_t(layer.GetHeight()) * map.tileset.GetTileHeight();
  return true;
}

bool CMapEngine::RunEdgeScript(int which) {
  return CallDefaultMapScript(which) && CallMapScript(which);
}

bool CMapEngine::RunUpdateScript() {
  CScript* script = updateScript.Get();
  if (!script || scripts.IsScriptRunning(script)) return true;
  std::string error;
  if (!RunScript(script, error)) return Fail("Could not execute update script\n" + error);
  timing.ResynchronizeIfLate();
  return true;
}
