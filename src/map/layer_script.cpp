// The layer functions of the map engine: the open map's layers, their sizes, names, flags,
// scale factors, angles and obstruction segments.
#include <string>

#include "map/map_engine_call.h"
#include "map/map_registrations.h"
#include "script/script_registry.h"

namespace {

// The largest width or height, in tiles, that a script may give a layer.
constexpr int kMaxLayerSide = 4096;

bool GetNumLayers(NativeCall& call) {
  // The lambda hands the count back through its reference and uses its return value only for
  // success, so 0 layers is not mistaken for a failure.
  return ReturnFromEngine<int>(call, "GetNumLayers() failed", [](CMapEngine& e, int& count) {
    if (!e.CheckRunning("GetNumLayers()")) return false;
    count = static_cast<int>(e.GetMap().layers.size());
    return true;
  });
}

bool GetLayerWidth(NativeCall& call, int layer) {
  return ReturnOfLayer(call, "GetLayerWidth", layer,
                       [](CMapEngine&, MapLayer& l) { return l.GetWidth(); });
}

bool GetLayerHeight(NativeCall& call, int layer) {
  return ReturnOfLayer(call, "GetLayerHeight", layer,
                       [](CMapEngine&, MapLayer& l) { return l.GetHeight(); });
}

// Resizes a layer to width x height (cells inside the old grid keep their tiles, new ones
// hold tile 0). The map's size in tiles stays as it was when the map opened.
bool ResizeLayer(CMapEngine& e, MapLayer& layer, int width, int height) {
  layer.Resize(width, height);
  // Success is judged by the size the layer has afterwards: if either side differs from the one
  // asked for, the call fails through the engine.
  return (layer.GetWidth() == width && layer.GetHeight() == height) || e.Fail("Resize failed!");
}

// Both ends are allowed: 1 and 4096 pass, 0 and 4097 do not.
bool IsLayerSide(int side) { return side >= 1 && side <= kMaxLayerSide; }

bool SetLayerWidth(NativeCall& call, int layer, int width) {
  return OnLayer(call, "SetLayerWidth", layer, [&](CMapEngine& e, MapLayer& l) {
    // Refused before the layer is touched, so a bad width leaves its tiles as they were.
    if (!IsLayerSide(width)) return e.Fail("Invalid layer width: " + std::to_string(width));
    // The present height is passed along, so only the columns change: a 20 x 15 layer set to width
    // 30 becomes 30 x 15.
    return ResizeLayer(e, l, width, l.GetHeight());
  });
}

bool SetLayerHeight(NativeCall& call, int layer, int height) {
  return OnLayer(call, "SetLayerHeight", layer, [&](CMapEngine& e, MapLayer& l) {
    if (!IsLayerSide(height)) return e.Fail("Invalid layer height: " + std::to_string(height));
    // The counterpart of the width change: the layer's own width is kept and only rows are added
    // or cut.
    return ResizeLayer(e, l, l.GetWidth(), height);
  });
}

bool GetLayerName(NativeCall& call, int layer) {
  return ReturnOfLayer(call, "GetLayerName", layer,
                       [](CMapEngine&, MapLayer& l) { return l.GetName(); });
}

bool IsLayerVisible(NativeCall& call, int layer) {
  return ReturnOfLayer(call, "IsLayerVisible", layer,
                       [](CMapEngine&, MapLayer& l) { return l.IsVisible(); });
}

bool SetLayerVisible(NativeCall& call, int layer, bool visible) {
  return OnLayer(call, "SetLayerVisible", layer, [&](CMapEngine&, MapLayer& l) {
    // This changes the open map's layer itself. DrawLayer then skips the tiles of a hidden layer
    // and passes on the offsets of the layer below, so persons on it are placed by those.
    l.SetVisible(visible);
    return true;
  });
}

bool IsLayerReflective(NativeCall& call, int layer) {
  return ReturnOfLayer(call, "IsLayerReflective", layer,
                       [](CMapEngine&, MapLayer& l) { return l.IsReflective(); });
}

bool SetLayerReflective(NativeCall& call, int layer, bool reflective) {
  return OnLayer(call, "SetLayerReflective", layer, [&](CMapEngine&, MapLayer& l) {
    l.SetReflective(reflective);
    return true;
  });
}

// A factor that is not a number is refused as well: it would leave the layer without a size.
template <double LayerState::*factor>
bool SetLayerScaleFactor(NativeCall& call, const char* function, int layer, double value) {
  return OnLayer(call, function, layer, [&](CMapEngine& e, MapLayer&) {
    if (!(value > 0)) return e.Fail("Scale factor must be greater than zero");
    // The factor goes into the run state, not into the layer, so its grid and its size in tiles
    // stay the same. The geometry multiplies the tile size by it: tiles 16 pixels wide with factor
    // 2 are laid out 32 pixels apart.
    e.GetRunState().GetLayerState(layer).*factor = value;
    return true;
  });
}

bool SetLayerScaleFactorX(NativeCall& call, int layer, double factor) {
  // The member pointer selects the field at compile time, so both axes share one check and one
  // error text while each passes its own function name.
  return SetLayerScaleFactor<&LayerState::scaleFactorX>(call, "SetLayerScaleFactorX", layer,
                                                        factor);
}

bool SetLayerScaleFactorY(NativeCall& call, int layer, double factor) {
  return SetLayerScaleFactor<&LayerState::scaleFactorY>(call, "SetLayerScaleFactorY", layer,
                                                        factor);
}

bool SetLayerAngle(NativeCall& call, int layer, double angle) {
  return OnLayer(call, "SetLayerAngle", layer, [&](CMapEngine& e, MapLayer&) {
    // The angle is in radians and is stored as given, without being brought into one turn. Any
    // value other than 0 sends the layer through the rotated drawing path, even a full turn.
    e.GetRunState().GetLayerState(layer).angle = angle;
    return true;
  });
}

bool GetLayerAngle(NativeCall& call, int layer) {
  return ReturnOfLayer(call, "GetLayerAngle", layer, [&](CMapEngine& e, MapLayer&) {
    // Gives back exactly the stored value, which is 0 until a script sets another.
    return e.GetRunState().GetLayerState(layer).angle;
  });
}

// Its own check: "was not running" where the layer check says "isn't running".
bool GetNumObstructionSegments(NativeCall& call, int layer) {
  return ReturnFromEngine<int>(
      call, "GetNumObstructionSegments() failed", [&](CMapEngine& e, int& count) {
        // The order matters: the running check comes first, and the layer check must pass before
        // the index is used on the layers below.
        if (!e.CheckRunning("GetNumObstructionSegments()") ||
            !e.CheckLayer("GetNumObstructionSegments()", layer)) {
          return false;
        }
        count = e.GetMap().layers[layer].GetObstructionMap().GetNumSegments();
        return true;
      });
}

// Pairs each native function with the name it is registered under. A new layer function needs an
// entry here as well as its definition, since registration goes through this table alone.
const NativeSpec kLayerFunctions[] = {
    Function<GetNumLayers>("GetNumLayers"),
    Function<GetLayerWidth>("GetLayerWidth"),
    Function<GetLayerHeight>("GetLayerHeight"),
    Function<SetLayerWidth>("SetLayerWidth"),
    Function<SetLayerHeight>("SetLayerHeight"),
    Function<GetLayerName>("GetLayerName"),
    Function<IsLayerVisible>("IsLayerVisible"),
    Function<SetLayerVisible>("SetLayerVisible"),
    Function<IsLayerReflective>("IsLayerReflective"),
    Function<SetLayerReflective>("SetLayerReflective"),
    Function<SetLayerScaleFactorX>("SetLayerScaleFactorX"),
    Function<SetLayerScaleFactorY>("SetLayerScaleFactorY"),
    Function<SetLayerAngle>("SetLayerAngle"),
    Function<GetLayerAngle>("GetLayerAngle"),
    Function<GetNumObstructionSegments>("GetNumObstructionSegments"),
};

}  // namespace

// The one entry point of these functions outside this source; it passes on the registry's result,
// so the caller learns whether registration succeeded.
bool RegisterLayerFunctions(ScriptRegistry& registry) {
  return registry.Functions(kLayerFunctions);
}
