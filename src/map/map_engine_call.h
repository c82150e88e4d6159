#pragma once
// How the map engine's natives reach the run's map engine: an operation on it, reported as
// "Name() failed" followed by the engine's last error when it fails.
#include <string>
#include <utility>

#include "map/map_engine.h"
#include "script/binder.h"
#include "script/run_context.h"

// Runs `operation` on the run's map engine and gives the native's result: a report of
// `failure` followed by the engine's error when the operation fails (or the run has no map
// engine). When one of the engine's scripts ended the game (Vardel.exit, restart,
// executeGame) the calling script ends too, with nothing reported over how the game chose to
// end.
template <typename Operation>
bool OnEngine(NativeCall& call, const std::string& failure, Operation operation) {
  CMapEngine* engine = call.run.mapEngine;
  if (!engine) return call.Failure(failure);
  const bool succeeded = operation(*engine);
  if (engine->IsStopRequested()) return false;
  return succeeded ? call.Done() : call.Failure(failure);
}

// The value `get(engine)` gives as the native's result, when `get` succeeds (it reports its
// failure through the engine's last error, as an operation of OnEngine does).
template <typename T, typename Get>
bool ReturnFromEngine(NativeCall& call, const std::string& failure, Get get) {
  T value{};
  return OnEngine(call, failure, [&](CMapEngine& engine) { return get(engine, value); }) &&
         binder::SetResult(call, value);
}

// `operation(engine, layer)` on a layer of the open map that passes the layer check of
// `function` (the function's name, "GetLayerWidth"); failures are reported as
// "GetLayerWidth() failed".
template <typename Operation>
bool OnLayer(NativeCall& call, const char* function, int layer, Operation operation) {
  const std::string name = std::string(function) + "()";
  return OnEngine(call, name + " failed", [&](CMapEngine& engine) {
    return engine.CheckLayer(name, layer) && operation(engine, engine.GetMap().layers[layer]);
  });
}

// The value `get(engine, layer)` of a layer that passes the layer check, as the result.
template <typename Get>
bool ReturnOfLayer(NativeCall& call, const char* function, int layer, Get get) {
  decltype(get(std::declval<CMapEngine&>(), std::declval<MapLayer&>())) value{};
  return OnLayer(call, function, layer,
                 [&](CMapEngine& engine, MapLayer& layerOf) {
                   value = get(engine, layerOf);
                   return true;
                 }) &&
         binder::SetResult(call, value);
}
