// The tileset object (class "tileset"): appendTiles and save, on the running map's tileset.
#include "map/tileset_script.h"

#include <string>

#include "map/map_engine.h"
#include "map/map_registrations.h"
#include "map/running_map_object.h"
#include "script/run_context.h"

namespace {

struct TilesetObject {};

}  // namespace

template <>
struct WrappedKind<TilesetObject> : RunningMapKind<TilesetObject> {
  static constexpr const char* kName = "Tileset";
  static constexpr JSClass kClass = RunningMapObjectClass("tileset");
};

namespace {

// tileset.appendTiles(count): a count below 1 appends nothing.
bool TilesetAppendTiles(NativeCall& call, const TilesetObject&, int count) {
  CMapEngine* engine = call.run.mapEngine;
  if (!engine || !engine->AppendTiles(count)) return call.Failure("tileset.appendTiles() failed");
  return call.Done();
}

// tileset.save(filename): the tileset alone, as a file of its own below maps/.
bool TilesetSave(NativeCall& call, const TilesetObject&, const std::string& filename) {
  const std::string path = "maps/" + filename;
  if (!IsValidPath(path)) return call.FailF("Invalid filename: '%s'", filename.c_str());
  CMapEngine* engine = call.run.mapEngine;
  if (!engine || !engine->IsRunning()) return call.Failure("tileset.save() failed");
  return call.ReturnBool(engine->SaveTileset(path));
}

const NativeSpec kTilesetMethods[] = {
    Method<TilesetAppendTiles>("appendTiles"),
    Method<TilesetSave>("save"),
};

}  // namespace

JSObject* CreateTilesetObject(JSContext* cx) { return NewRunningMapObject<TilesetObject>(cx); }

bool RegisterTilesetKind(ScriptRegistry& registry) {
  return RegisterRunningMapKind<TilesetObject>(registry, kTilesetMethods);
}
