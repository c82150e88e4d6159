// The map engine's global functions: MapEngine, ChangeMap ... GetMapEngine.
#include <string>

#include "graphics/color_script.h"
#include "map/map_engine_call.h"
#include "map/map_engine_object_script.h"
#include "map/map_registrations.h"
#include "script/script_engine.h"
#include "script/script_registry.h"

namespace {

// The map engine's loop runs script only through the compiled scripts it executes.
bool MapEngineFunction(NativeCall& call, const std::string& map, int fps) {
  // Stays in scope until Execute returns, so it covers the whole loop and not just its start.
  const CScriptEngine::QuietNative quiet(*call.script);
  return OnEngine(call, "MapEngine() failed", [&](CMapEngine& e) { return e.Execute(map, fps); });
}

// The name goes to the engine as script gave it; resolving it is left to the engine's map files.
bool ChangeMap(NativeCall& call, const std::string& map) {
  return OnEngine(call, "ChangeMap() failed", [&](CMapEngine& e) { return e.ChangeMap(map); });
}

bool GetCurrentMap(NativeCall& call) {
  std::string name;
  // The lambda fills name through its reference, and the && hands it to script only once the
  // engine call has succeeded; a failure returns false with no value set.
  return OnEngine(call, "GetCurrentMap() failed",
                  [&](CMapEngine& e) { return e.GetCurrentMap(name); }) &&
         call.ReturnString(name);
}

bool ExitMapEngine(NativeCall& call) {
  return OnEngine(call, "ExitMapEngine() failed", [](CMapEngine& e) { return e.Exit(); });
}

// Asks the run directly instead of going through OnEngine, so that having no map engine is an
// ordinary false answer and not a failed call.
bool IsMapEngineRunning(NativeCall& call) {
  return call.ReturnBool(call.run.mapEngine && call.run.mapEngine->IsRunning());
}

// Update without the triggers and edge scripts.
bool UpdateMapEngine(NativeCall& call) {
  // Delay scripts and the update script still run here, so a script calling this can start others
  // before it returns.
  return OnEngine(call, "UpdateMapEngine() failed", [](CMapEngine& e) { return e.Update(false); });
}

// Draws the map; the frame is not presented.
bool RenderMap(NativeCall& call) {
  // This also runs the layer renderers and the render script. One that is already running is
  // passed over, which lets a render script call RenderMap() without starting itself again.
  return OnEngine(call, "RenderMap() failed", [](CMapEngine& e) { return e.Render(); });
}

bool SetMapEngineFrameRate(NativeCall& call, int fps) {
  return OnEngine(call, "SetMapEngineFrameRate() failed",
                  [&](CMapEngine& e) { return e.SetFrameRate(fps); });
}

bool GetMapEngineFrameRate(NativeCall& call) {
  int fps = 0;
  return OnEngine(call, "GetMapEngineFrameRate() failed",
                  [&](CMapEngine& e) { return e.GetFrameRate(fps); }) &&
         call.ReturnInt(fps);
}

bool SetColorMask(NativeCall& call, RGBA color, int frames) {
  // The engine's setter reports nothing, so the lambda supplies the success itself.
  return OnEngine(call, "SetColorMask() failed", [&](CMapEngine& e) {
    e.SetColorMask(color, frames);
    return true;
  });
}

bool SetDelayScript(NativeCall& call, int frames, const std::string& script) {
  return OnEngine(call, "SetDelayScript() failed",
                  [&](CMapEngine& e) { return e.SetDelayScript(frames, script); });
}

bool SetUpdateScript(NativeCall& call, const std::string& script) {
  return OnEngine(call, "SetUpdateScript() failed",
                  [&](CMapEngine& e) { return e.SetUpdateScript(script); });
}

bool SetRenderScript(NativeCall& call, const std::string& script) {
  return OnEngine(call, "SetRenderScript() failed",
                  [&](CMapEngine& e) { return e.SetRenderScript(script); });
}

// A fresh object each time, acting on whatever map runs when its methods are called.
bool GetMapEngine(NativeCall& call) {
  // Rooted because the new object must survive a garbage collection between its creation and
  // ReturnObject.
  JS::RootedObject object(call.cx);
  return OnEngine(call, "GetMapEngine() failed",
                  [&](CMapEngine& e) {
                    // With no map running the object stays null, so the call fails just as it does
                    // when the object cannot be created.
                    if (e.IsRunning()) object = CreateMapEngineObject(call.cx);
                    return object != nullptr;
                  }) &&
         call.ReturnObject(object);
}

// Script sees the quoted names, which need not match the C++ ones: MapEngineFunction is called as
// MapEngine. A function added above stays unreachable from script until it has an entry here.
const NativeSpec kMapEngineFunctions[] = {
    Function<MapEngineFunction>("MapEngine"),
    Function<ChangeMap>("ChangeMap"),
    Function<GetCurrentMap>("GetCurrentMap"),
    Function<ExitMapEngine>("ExitMapEngine"),
    Function<IsMapEngineRunning>("IsMapEngineRunning"),
    Function<UpdateMapEngine>("UpdateMapEngine"),
    Function<RenderMap>("RenderMap"),
    Function<SetMapEngineFrameRate>("SetMapEngineFrameRate"),
    Function<GetMapEngineFrameRate>("GetMapEngineFrameRate"),
    Function<SetColorMask>("SetColorMask"),
    Function<SetDelayScript>("SetDelayScript"),
    Function<SetUpdateScript>("SetUpdateScript"),
    Function<SetRenderScript>("SetRenderScript"),
    Function<GetMapEngine>("GetMapEngine"),
};

}  // namespace

bool RegisterMapEngineFunctions(ScriptRegistry& registry) {
  return registry.Functions(kMapEngineFunctions);
}
