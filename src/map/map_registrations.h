#pragma once
// The registrations of the map engine's part of the script API, one per binding file; the
// shell lists them with every other registration in the engine's order.
class ScriptRegistry;

// Kinds made only by the engine: the tileset object, then the map engine object that holds
// one.
bool RegisterTilesetKind(ScriptRegistry& registry);
bool RegisterMapEngineKind(ScriptRegistry& registry);

// Global functions: MapEngine, ChangeMap ... GetMapEngine; the layers (GetNumLayers ...
// GetNumObstructionSegments); the tiles (GetNumTiles ... SetNextAnimatedTile); the camera and
// the layers' drawing (AttachCamera ... GetLayerMask).
bool RegisterMapEngineFunctions(ScriptRegistry& registry);
bool RegisterLayerFunctions(ScriptRegistry& registry);
bool RegisterTileFunctions(ScriptRegistry& registry);
bool RegisterCameraFunctions(ScriptRegistry& registry);
