// Opening, closing and changing maps, and the map scripts that run when they do.
#include <utility>

#include "map/map_engine.h"
#include "map/map_files.h"

namespace {

// The map's own scripts and the game's default ones are named differently in messages.
const char* const kMapScriptNames[kNumMapScripts] = {"entry", "exit",  "north",
                                                     "east",  "south", "west"};
const char* const kDefaultScriptNames[kNumMapScripts] = {"enter", "exit",  "north",
                                                         "east",  "south", "west"};

bool IsMapScript(int which) { return which >= 0 && which < kNumMapScripts; }

bool StartsWith(const std::string& text, const char* start) {
  return text.compare(0, std::char_traits<char>::length(start), start) == 0;
}

// The map's name as scripts see it: without the "/common/" or "~/" that says where it lies.
std::string WithoutPrefix(const std::string& name) {
  if (name.size() > 7 && StartsWith(name, "/common/")) return name.substr(8);
  if (StartsWith(name, "~/")) return name.substr(2);
  return name;
}

}  // namespace

bool CMapEngine::OpenMap(const std::string& name) {
  if (!LoadMap(name)) return false;
  currentMap = WithoutPrefix(name);
  // FIXME: move the persons that exist to the start position and layer, and reset their
  // followers' histories, once persons exist.
  if (!CompileMapScripts()) {
    currentMap.clear();
    return false;
  }
  // FIXME: create a person for every person entity, once persons exist.
  std::string error;
  if (!music.Apply(map.music, error)) {
    currentMap.clear();
    return Fail(error);
  }
  camera.x = map.startX;
  camera.y = map.startY;
  camera.layer = map.startLayer;
  layerRenderers.clear();
  layerRenderers.resize(map.layers.size());
  if (CallDefaultMapScript(SCRIPT_ON_ENTER_MAP) && CallMapScript(SCRIPT_ON_ENTER_MAP)) {
    timing.Resynchronize();
    return true;
  }
  music.Release();
  mapScripts.ReleaseEdges();
  currentMap.clear();
  return false;
}

// The map is read whole before it replaces the open one, so a file that is refused leaves
// the open map as it was. A map whose start layer or cells name no layer or tile is refused.
bool CMapEngine::LoadMap(const std::string& name) {
  MapData loaded;
  const MapLoadResult result = files.LoadMap(name, loaded);
  if (result == MapLoadResult::kNotResolved) return Fail("Could not load map '" + name + "'");
  if (result != MapLoadResult::kLoaded || loaded.tileset.GetNumTiles() == 0 || !loaded.Validate()) {
    return Fail("Could not load map '" + WithoutPrefix(name) + "'");
  }
  map = std::move(loaded);
  runState.Open(map);
  tileImages.Make(map.tileset);
  return true;
}

bool CMapEngine::CompileMapScripts() {
  std::string error;
  return (mapScripts.CompileEdges(map, scripts, error) &&
          mapScripts.CompileTriggers(map, scripts, error) &&
          mapScripts.CompileZones(map, scripts, error)) ||
         Fail(error);
}

bool CMapEngine::CloseMap() {
  // FIXME: destroy the persons that go with the map, once persons exist.
  mapScripts.ReleaseTriggersAndZones();
  delayedScripts.Clear();
  layerRenderers.clear();
  mapScripts.ReleaseEdges();
  if (!CallDefaultMapScript(SCRIPT_ON_LEAVE_MAP) || !CallMapScript(SCRIPT_ON_LEAVE_MAP)) {
    return false;
  }
  timing.Resynchronize();
  currentMap.clear();
  return true;
}

bool CMapEngine::ChangeMap(const std::string& name) {
  if (!CheckRunning("ChangeMap()") || !CloseMap()) return false;
  // FIXME: empty every person's command queue, once persons exist.
  if (!OpenMap(name)) return false;
  timing.Resynchronize();
  return true;
}

bool CMapEngine::CallMapScript(int which) {
  if (!CheckRunning("CallMapScript()")) return false;
  if (!IsMapScript(which)) return Fail("CallMapScript() - script does not exist");
  std::string error;
  const std::string failure =
      std::string("Could not execute ") + kMapScriptNames[which] + " script\n";
  if (which == SCRIPT_ON_ENTER_MAP || which == SCRIPT_ON_LEAVE_MAP) {
    // The entry and exit scripts are compiled for each run and released after it. Once the
    // game stops nothing is compiled either: compiling would let its script go on.
    const std::string& text = which == SCRIPT_ON_ENTER_MAP ? map.entryScript : map.exitScript;
    ScriptHandle script;
    if (!text.empty() && !stopRequested &&
        (!Compile(text, script, error) || !RunScript(script.Get(), error))) {
      return Fail(failure + error);
    }
  } else if (CScript* edge = mapScripts.GetEdge(which - SCRIPT_ON_LEAVE_MAP_NORTH)) {
    if (!RunScript(edge, error)) return Fail(failure + error);
  }
  timing.ResynchronizeIfLate();
  return true;
}

bool CMapEngine::CallDefaultMapScript(int which) {
  if (!IsMapScript(which)) return Fail("CallDefaultMapScript() - script does not exist");
  CScript* script = defaultMapScripts[which].Get();
  if (!script) return true;
  const std::string name = kDefaultScriptNames[which];
  if (scripts.IsScriptRunning(script)) {
    return Fail("Default " + name + " map script already running!");
  }
  std::string error;
  if (!RunScript(script, error))
    return Fail("Could not execute default " + name + " map script\n" + error);
  timing.ResynchronizeIfLate();
  return true;
}

bool CMapEngine::SetDefaultMapScript(int which, const std::string& text) {
  if (!IsMapScript(which)) return Fail("SetDefaultMapScript() - script does not exist");
  ScriptHandle script;
  std::string error;
  if (!Compile(text, script, error)) return Fail("Could not compile script\n" + error);
  defaultMapScripts[which] = std::move(script);
  return true;
}
