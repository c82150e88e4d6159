// Drawing the open map: its layers through the video driver, the colour mask and the render
// script.
#include <algorithm>

#include "map/driver_tile_sink.h"
#include "map/map_devices.h"
#include "map/map_engine.h"

bool CMapEngine::Render() {
  if (!CheckRunning("RenderMap()")) return false;
  LayerOffsets offsets;
  // A renderer may change the map: the layer count is read again after each layer.
  for (int layer = 0; layer < static_cast<int>(map.layers.size()); ++layer) {
    if (!RenderLayer(layer, offsets)) return false;
  }
  const RGBA mask = colorMask.GetCurrent();
  if (mask.alpha != 0) {
    devices.GetVideo().DrawRectangle(0, 0, devices.GetScreenWidth(), devices.GetScreenHeight(),
                                     mask);
  }
  return RunRenderScript();
}

// Tiles appended since the last frame get their images first; the persons of the layer come
// after its tiles.
bool CMapEngine::RenderLayer(int index, LayerOffsets& offsets) {
  tileImages.AddAppendedTiles(map.tileset);
  const MapView view = GetView();
  const MapLayer& layer = map.layers[index];
  const LayerState& state = runState.GetLayerState(index);
  const TileAnimations& animations = runState.GetTileAnimations();
  const int tileCount = std::min(map.tileset.GetNumTiles(), tileImages.GetCount());
  const VideoDriver& video = devices.GetVideo();
  if (layer.IsReflective()) {
    DriverTileSink reflection(video, tileImages, true, state.mask);
    DrawLayer(view, layer, state, animations, tileCount, offsets, reflection);
    // FIXME: draw the reflections of the layer's persons, once persons exist.
  }
  DriverTileSink tiles(video, tileImages, false, state.mask);
  offsets = DrawLayer(view, layer, state, animations, tileCount, offsets, tiles);
  // FIXME: draw the layer's persons with the offsets, once persons exist.
  return RunLayerRenderer(index);
}

// A renderer that is running already (it drew the map itself) is not run again.
bool CMapEngine::RunLayerRenderer(int layer) {
  if (layer >= static_cast<int>(layerRenderers.size())) return true;
  CScript* renderer = layerRenderers[layer].Get();
  if (!renderer || scripts.IsScriptRunning(renderer)) return true;
  std::string error;
  if (!RunScript(renderer, error)) {
    return Fail("Could not execute layer renderer " + std::to_string(layer) + "\n" + error);
  }
  return true;
}

bool CMapEngine::RunRenderScript() {
  CScript* script = renderScript.Get();
  if (!script || scripts.IsScriptRunning(script)) return true;
  std::string error;
  if (!RunScript(script, error)) return Fail("Could not execute render script\n" + error);
  return true;
}
