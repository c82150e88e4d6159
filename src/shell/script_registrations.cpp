/*
 * Holds the ordered table that pairs a label with the function registering that part of the script
 * API.
 */
#include "shell/script_registrations.h"

#include "graphics/graphics_registrations.h"
#include "map/map_registrations.h"
#include "platform/script/input_registration.h"

const std::vector<ScriptRegistration>& EngineScriptRegistrations() {
  // Built on the first call and shared by all callers, who get a reference to this one vector. The
  // order matters: an entry that relies on another must be placed after it.
  static const std::vector<ScriptRegistration> registrations = {
      {"Color", RegisterColorClass},
      {"ByteArray", RegisterByteArrayClass},
      {"Log", RegisterLogClass},
      {"RawFile", RegisterRawFileClass},
      {"File", RegisterFileClass},
      {"ColorMatrix", RegisterColorMatrixClass},
      {"Surface", RegisterSurfaceClass},
      {"Image", RegisterImageClass},
      {"Vardel", RegisterVardelObject},
      {"Screen", RegisterScreenObject},
      {"Input", RegisterInputObject},
      {"global functions", RegisterCoreFunctions},
      {"tileset", RegisterTilesetKind},
      {"map engine", RegisterMapEngineKind},
      {"map engine functions", RegisterMapEngineFunctions},
      {"layer functions", RegisterLayerFunctions},
      {"tile functions", RegisterTileFunctions},
      {"camera functions", RegisterCameraFunctions},
      {"constants", RegisterConstants},
  };
  return registrations;
}
