// The camera and drawing functions of the map engine: the camera's position and attachment,
// map and screen coordinates, and the layers' renderers and masks.
#include <string>

#include "graphics/color_script.h"
#include "map/map_engine_call.h"
#include "map/map_registrations.h"
#include "script/script_registry.h"

namespace {

// ---- Attachment ----

bool AttachCamera(NativeCall& call, const std::string& person) {
  return OnEngine(call, "AttachCamera() failed",
                  [&](CMapEngine& e) { return e.AttachCamera(person); });
}

// Works whether the map engine runs or not.
bool DetachCamera(NativeCall& call) {
  return OnEngine(call, "DetachCamera() failed", [](CMapEngine& e) {
    // Only the flag is cleared; the camera's x and y are left as they are.
    e.GetCamera().attached = false;
    return true;
  });
}

bool IsCameraAttached(NativeCall& call) {
  // Without a map engine the answer is false rather than an error, so scripts can ask at any time.
  const CMapEngine* engine = call.run.mapEngine;
  return call.ReturnBool(engine && engine->IsCameraAttached());
}

bool GetCameraPerson(NativeCall& call) {
  return ReturnFromEngine<std::string>(
      call, "GetCameraPerson() failed",
      [](CMapEngine& e, std::string& name) { return e.GetCameraPerson(name); });
}

// ---- Position ----

template <int MapCamera::*coordinate>
bool SetCameraCoordinate(NativeCall& call, const char* function, int value) {
  // The name with parentheses goes to CheckRunning and, extended, into the failure text:
  // "SetCameraX" gives "SetCameraX()" and "SetCameraX() failed".
  const std::string name = std::string(function) + "()";
  return OnEngine(call, name + " failed", [&](CMapEngine& e) {
    // Unlike DetachCamera, setting a coordinate needs a running engine; when the check fails the
    // coordinate stays unchanged.
    if (!e.CheckRunning(name)) return false;
    // The member pointer is a template argument, so one body serves both axes: &MapCamera::x
    // writes x, &MapCamera::y writes y.
    e.GetCamera().*coordinate = value;
    return true;
  });
}

// The reading counterpart of SetCameraCoordinate: the same running check comes first, then the
// chosen member is handed out through value, which is not written when the check fails.
template <int MapCamera::*coordinate>
bool GetCameraCoordinate(NativeCall& call, const char* function) {
  const std::string name = std::string(function) + "()";
  return ReturnFromEngine<int>(call, name + " failed", [&](CMapEngine& e, int& value) {
    if (!e.CheckRunning(name)) return false;
    value = e.GetCamera().*coordinate;
    return true;
  });
}

// An attached camera takes its person's position again at the next update.
bool SetCameraX(NativeCall& call, int x) {
  return SetCameraCoordinate<&MapCamera::x>(call, "SetCameraX", x);
}
bool SetCameraY(NativeCall& call, int y) {
  return SetCameraCoordinate<&MapCamera::y>(call, "SetCameraY", y);
}
bool GetCameraX(NativeCall& call) { return GetCameraCoordinate<&MapCamera::x>(call, "GetCameraX"); }
bool GetCameraY(NativeCall& call) { return GetCameraCoordinate<&MapCamera::y>(call, "GetCameraY"); }

// ---- Coordinates ----

// The layer is checked, but the conversions are the same for every layer: they leave out
// scale factors, parallax and repetition.
template <int (*convert)(const MapView&, int)>
bool ConvertCoordinate(NativeCall& call, const char* function, int layer, int coordinate) {
  // ReturnOfLayer gets the layer number for its check; the lambda ignores the layer it is handed
  // and converts with the engine's view alone.
  return ReturnOfLayer(call, function, layer,
                       [&](CMapEngine& e, MapLayer&) { return convert(e.GetView(), coordinate); });
}

// The suffix keeps this native's name apart from the converter MapToScreenX, which it passes as a
// template argument; scripts see the name without the suffix.
bool MapToScreenXFunction(NativeCall& call, int layer, int x) {
  return ConvertCoordinate<MapToScreenX>(call, "MapToScreenX", layer, x);
}
bool MapToScreenYFunction(NativeCall& call, int layer, int y) {
  return ConvertCoordinate<MapToScreenY>(call, "MapToScreenY", layer, y);
}
bool ScreenToMapXFunction(NativeCall& call, int layer, int x) {
  return ConvertCoordinate<ScreenToMapX>(call, "ScreenToMapX", layer, x);
}
bool ScreenToMapYFunction(NativeCall& call, int layer, int y) {
  return ConvertCoordinate<ScreenToMapY>(call, "ScreenToMapY", layer, y);
}

// ---- Layer drawing ----

bool SetLayerRenderer(NativeCall& call, int layer, const std::string& script) {
  return OnEngine(call, "SetLayerRenderer() failed",
                  [&](CMapEngine& e) { return e.SetLayerRenderer(layer, script); });
}

bool SetLayerMask(NativeCall& call, int layer, RGBA mask) {
  return OnLayer(call, "SetLayerMask", layer, [&](CMapEngine& e, MapLayer&) {
    // The mask is kept in the run state under the layer's number, not in the MapLayer the lambda
    // is handed, so that parameter goes unused.
    e.GetRunState().GetLayerState(layer).mask = mask;
    return true;
  });
}

bool GetLayerMask(NativeCall& call, int layer) {
  RGBA mask{};
  const bool found = OnLayer(call, "GetLayerMask", layer, [&](CMapEngine& e, MapLayer&) {
    mask = e.GetRunState().GetLayerState(layer).mask;
    return true;
  });
  // The colour is copied out of the lambda first; the && then creates the script object only when
  // the layer was found, so a failure just returns false.
  return found && call.ReturnObject(CreateColorObject(call.cx, mask));
}

// Ties each native to the name scripts call it by; a native added above also needs an entry here
// to be registered.
const NativeSpec kCameraFunctions[] = {
    Function<AttachCamera>("AttachCamera"),
    Function<DetachCamera>("DetachCamera"),
    Function<IsCameraAttached>("IsCameraAttached"),
    Function<GetCameraPerson>("GetCameraPerson"),
    Function<SetCameraX>("SetCameraX"),
    Function<SetCameraY>("SetCameraY"),
    Function<GetCameraX>("GetCameraX"),
    Function<GetCameraY>("GetCameraY"),
    Function<MapToScreenXFunction>("MapToScreenX"),
    Function<MapToScreenYFunction>("MapToScreenY"),
    Function<ScreenToMapXFunction>("ScreenToMapX"),
    Function<ScreenToMapYFunction>("ScreenToMapY"),
    Function<SetLayerRenderer>("SetLayerRenderer"),
    Function<SetLayerMask>("SetLayerMask"),
    Function<GetLayerMask>("GetLayerMask"),
};

}  // namespace

bool RegisterCameraFunctions(ScriptRegistry& registry) {
  return registry.Functions(kCameraFunctions);
}
