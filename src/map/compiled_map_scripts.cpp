/*
 * Turns the script texts of a map into compiled scripts, keeping those of triggers and zones
 * together with their positions and layers. Edges, triggers and zones are compiled by separate
 * calls that follow one pattern: drop the old set, compile entry by entry, and on the first error
 * empty that set again and report where it failed. A failure in one set leaves the other two
 * untouched.
 */
#include "map/compiled_map_scripts.h"

namespace {

// Same order as map.edgeScripts and edges, since one index serves all three; the name only goes
// into the error text.
const char* const kEdgeNames[4] = {"north", "east", "south", "west"};

// An empty text is no script.
bool Compile(ICompiledScripts& scripts, const std::string& text, ScriptHandle& handle,
             std::string& error) {
  // The handle is reset so that no earlier script remains in it, and the call counts as success.
  if (text.empty()) {
    handle.Reset();
    return true;
  }
  std::string compileError;
  CScript* compiled = scripts.CompileScript(text, compileError);
  if (!compiled) {
    error = compileError;
    return false;
  }
  handle = ScriptHandle(scripts, compiled);
  return true;
}

}  // namespace

bool CompiledMapScripts::CompileEdges(const MapData& map, ICompiledScripts& scripts,
                                      std::string& error) {
  ReleaseEdges();
  for (int edge = 0; edge < 4; ++edge) {
    std::string compileError;
    if (!Compile(scripts, map.edgeScripts[edge], edges[edge], compileError)) {
      ReleaseEdges();
      error = std::string("Could not compile ") + kEdgeNames[edge] + " script\n" + compileError;
      return false;
    }
  }
  return true;
}

bool CompiledMapScripts::CompileTriggers(const MapData& map, ICompiledScripts& scripts,
                                         std::string& error) {
  triggers.clear();
  const int tileWidth = map.tileset.GetTileWidth(), tileHeight = map.tileset.GetTileHeight();
  for (const auto& entity : map.entities) {
    // The static_cast below relies on this test of the kind.
    if (entity->GetKind() != MapEntity::Kind::Trigger) continue;
    const auto& trigger = static_cast<const TriggerEntity&>(*entity);
    MapTrigger compiled;
    compiled.x = trigger.x;
    compiled.y = trigger.y;
    compiled.layer = trigger.layer;
    std::string compileError;
    if (!Compile(scripts, trigger.script, compiled.script, compileError)) {
      triggers.clear();
      // Dividing by the tile size turns the trigger's position into tile coordinates: with 16 x 16
      // tiles, (40, 56) is reported as (2, 3).
      error = "Could not compile trigger (" + std::to_string(trigger.x / tileWidth) + ", " +
              std::to_string(trigger.y / tileHeight) + ")\n" + compileError;
      return false;
    }
    triggers.push_back(std::move(compiled));
  }
  return true;
}

bool CompiledMapScripts::CompileZones(const MapData& map, ICompiledScripts& scripts,
                                      std::string& error) {
  zones.clear();
  for (const MapZone& zone : map.zones) {
    MapZoneScript compiled;
    compiled.x1 = zone.x1;
    compiled.y1 = zone.y1;
    compiled.x2 = zone.x2;
    compiled.y2 = zone.y2;
    compiled.layer = zone.layer;
    compiled.reactivationSteps = zone.reactivationSteps;
    std::string compileError;
    if (!Compile(scripts, zone.script, compiled.script, compileError)) {
      // Zones compiled before the failing one go too, so the set is either complete or empty.
      zones.clear();
      error = "Could not compile zone (" + std::to_string(zone.x1) + ", " +
              std::to_string(zone.y1) + ") -> (" + std::to_string(zone.x2) + ", " +
              std::to_string(zone.y2) + ")\n" + compileError;
      return false;
    }
    zones.push_back(std::move(compiled));
  }
  return true;
}

void CompiledMapScripts::ReleaseEdges() {
  for (ScriptHandle& edge : edges) edge.Reset();
}

void CompiledMapScripts::ReleaseTriggersAndZones() {
  triggers.clear();
  zones.clear();
}
