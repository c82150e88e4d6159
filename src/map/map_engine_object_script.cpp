// The map engine object (class "map"): save and appendLayer on the running map, and its
// read-only, permanent `tileset` property.
#include "map/map_engine_object_script.h"

#include <string>

#include "map/map_engine.h"
#include "map/map_registrations.h"
#include "map/running_map_object.h"
#include "map/tileset_script.h"
#include "script/run_context.h"

namespace {

struct MapEngineObject {};

}  // namespace

template <>
struct WrappedKind<MapEngineObject> : RunningMapKind<MapEngineObject> {
  static constexpr const char* kName = "MapEngine";
  static constexpr JSClass kClass = RunningMapObjectClass("map");
};

namespace {

// map_engine.save(filename): the running map below maps/; true when it was written.
bool MapEngineSave(NativeCall& call, const MapEngineObject&, const std::string& filename) {
  const std::string path = "maps/" + filename;
  if (!IsValidPath(path)) return call.FailF("Invalid filename: '%s'", filename.c_str());
  CMapEngine* engine = call.run.mapEngine;
  if (!engine || !engine->IsRunning()) return call.Failure("map_engine.save() failed");
  return call.ReturnBool(engine->SaveMap(path));
}

// map_engine.appendLayer(width, height, tile): a new top layer holding `tile` everywhere.
bool MapEngineAppendLayer(NativeCall& call, const MapEngineObject&, int width, int height,
                          int tile) {
  CMapEngine* engine = call.run.mapEngine;
  if (!engine || !engine->AppendLayer(width, height, tile)) {
    return call.Failure("map_engine.appendLayer() failed");
  }
  return call.Done();
}

const NativeSpec kMapEngineMethods[] = {
    Method<MapEngineSave>("save"),
    Method<MapEngineAppendLayer>("appendLayer").Named("vsMapEngineLayerAppend"),
};

}  // namespace

JSObject* CreateMapEngineObject(JSContext* cx) {
  JS::RootedObject object(cx, NewRunningMapObject<MapEngineObject>(cx));
  JS::RootedObject tileset(cx, object ? CreateTilesetObject(cx) : nullptr);
  if (!tileset ||
      !JS_DefineProperty(cx, object, "tileset", tileset, JSPROP_READONLY | JSPROP_PERMANENT)) {
    return nullptr;
  }
  return object;
}

bool RegisterMapEngineKind(ScriptRegistry& registry) {
  return RegisterRunningMapKind<MapEngineObject>(registry, kMapEngineMethods);
}
