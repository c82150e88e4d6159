#pragma once
// The scripts an open map compiles when it opens: its four edge scripts, its triggers and its
// zones. They live until the map closes.
#include <array>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "map/script_handle.h"

struct MapTrigger {
  ScriptHandle script;  // none for an empty script
  int x = 0;            // map pixels
  int y = 0;
  int layer = 0;
};

// A zone as the map engine runs it, apart from the map's own record that scripts query.
struct MapZoneScript {
  ScriptHandle script;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // map pixels
  int layer = 0;
  int reactivationSteps = 0;
  int countdown = 0;
};

class CompiledMapScripts {
public:
  // Each compiles the map's scripts of its kind in the map's order, replacing those it held;
  // on failure it holds none of that kind and `error` says which failed and why.
  bool CompileEdges(const MapData& map, ICompiledScripts& scripts, std::string& error);
  bool CompileTriggers(const MapData& map, ICompiledScripts& scripts, std::string& error);
  bool CompileZones(const MapData& map, ICompiledScripts& scripts, std::string& error);

  void ReleaseEdges();
  void ReleaseTriggersAndZones();

  // The script of an edge (MapEdge); null when the map has none there.
  CScript* GetEdge(int edge) const { return edges[edge].Get(); }
  const std::vector<MapTrigger>& GetTriggers() const { return triggers; }
  std::vector<MapZoneScript>& GetZones() { return zones; }

private:
  std::array<ScriptHandle, 4> edges;
  std::vector<MapTrigger> triggers;
  std::vector<MapZoneScript> zones;
};
