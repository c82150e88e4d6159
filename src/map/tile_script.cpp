// The tile functions of the map engine: the cells of the open map's layers, and the tiles of
// its tileset with their names, pictures and animation links.
#include <algorithm>
#include <memory>
#include <string>

#include "graphics/image_script.h"
#include "graphics/surface_script.h"
#include "graphics/video.h"
#include "map/map_engine_call.h"
#include "map/map_registrations.h"
#include "script/script_registry.h"

namespace {

constexpr char kNoSuchTile[] = "Tile index does not exist";

bool IsTile(const Tileset& tileset, int tile) { return tile >= 0 && tile < tileset.GetNumTiles(); }

// The engine runs (`function` names the function with its brackets for the message) and `tile`
// is a tile of the open map, else `invalid` is the last error.
bool CheckTile(CMapEngine& e, const std::string& function, int tile,
               const std::string& invalid = kNoSuchTile) {
  return e.CheckRunning(function) && (IsTile(e.GetMap().tileset, tile) || e.Fail(invalid));
}

std::string InvalidTileIndex(int tile) { return "Invalid tile_index: " + std::to_string(tile); }

// ---- The tileset ----

template <int (Tileset::*size)() const>
bool TilesetValue(NativeCall& call, const char* function) {
  const std::string name = std::string(function) + "()";
  return ReturnFromEngine<int>(call, name + " failed", [&](CMapEngine& e, int& value) {
    if (!e.CheckRunning(name)) return false;
    value = (e.GetMap().tileset.*size)();
    return true;
  });
}

bool GetNumTiles(NativeCall& call) {
  return TilesetValue<&Tileset::GetNumTiles>(call, "GetNumTiles");
}
bool GetTileWidth(NativeCall& call) {
  return TilesetValue<&Tileset::GetTileWidth>(call, "GetTileWidth");
}
bool GetTileHeight(NativeCall& call) {
  return TilesetValue<&Tileset::GetTileHeight>(call, "GetTileHeight");
}

// ---- Cells ----

bool IsCell(const MapLayer& layer, int x, int y) {
  return x >= 0 && x < layer.GetWidth() && y >= 0 && y < layer.GetHeight();
}

bool SetTile(NativeCall& call, int x, int y, int layer, int tile) {
  return OnLayer(call, "SetTile", layer, [&](CMapEngine& e, MapLayer& l) {
    if (!IsCell(l, x, y)) return e.Fail("Invalid x or y");
    if (!IsTile(e.GetMap().tileset, tile)) return e.Fail(InvalidTileIndex(tile));
    l.SetTile(x, y, tile);
    return true;
  });
}

bool GetTile(NativeCall& call, int x, int y, int layer) {
  int tile = 0;
  return OnLayer(call, "GetTile", layer,
                 [&](CMapEngine& e, MapLayer& l) {
                   if (!IsCell(l, x, y)) {
                     return e.Fail("Invalid x or y: x: " + std::to_string(x) +
                                   " y: " + std::to_string(y));
                   }
                   tile = l.GetTile(x, y);
                   return true;
                 }) &&
         call.ReturnInt(tile);
}

bool ReplaceTilesOnLayer(NativeCall& call, int layer, int oldTile, int newTile) {
  return OnLayer(call, "ReplaceTilesOnLayer", layer, [&](CMapEngine& e, MapLayer& l) {
    const Tileset& tileset = e.GetMap().tileset;
    if (!IsTile(tileset, oldTile)) return e.Fail("Invalid old tile index in ReplaceTilesOnLayer");
    if (!IsTile(tileset, newTile)) return e.Fail("Invalid new tile index in ReplaceTilesOnLayer");
    int* cells = l.GetTiles();
    std::replace(cells, cells + size_t(l.GetWidth()) * l.GetHeight(), oldTile, newTile);
    return true;
  });
}

// ---- Tiles ----

bool GetTileName(NativeCall& call, int tile) {
  return ReturnFromEngine<std::string>(
      call, "GetTileName() failed", [&](CMapEngine& e, std::string& name) {
        if (!CheckTile(e, "GetTileName()", tile, InvalidTileIndex(tile))) return false;
        name = e.GetMap().tileset.GetTile(tile).GetName();
        return true;
      });
}

bool GetTileDelay(NativeCall& call, int tile) {
  return ReturnFromEngine<int>(call, "GetTileDelay() failed", [&](CMapEngine& e, int& delay) {
    if (!CheckTile(e, "GetTileDelay()", tile)) return false;
    delay = e.GetMap().tileset.GetTile(tile).GetDelay();
    return true;
  });
}

bool SetTileDelay(NativeCall& call, int tile, int delay) {
  return OnEngine(call, "SetTileDelay() failed", [&](CMapEngine& e) {
    if (!CheckTile(e, "SetTileDelay()", tile)) return false;
    if (delay < 0) return e.Fail("Delay must be greater than zero");
    e.GetMap().tileset.GetTile(tile).SetDelay(delay);
    return true;
  });
}

// The animation links work on the tileset of the map loaded last, whether the map engine runs
// or not.
bool GetNextAnimatedTile(NativeCall& call, int tile) {
  return ReturnFromEngine<int>(call, "GetNextAnimatedTile() failed", [&](CMapEngine& e, int& next) {
    const Tileset& tileset = e.GetMap().tileset;
    if (!IsTile(tileset, tile)) return e.Fail(kNoSuchTile);
    const Tile& t = tileset.GetTile(tile);
    next = t.GetDelay() > 0 ? t.GetNextTile() : tile;
    return true;
  });
}

bool SetNextAnimatedTile(NativeCall& call, int tile, int next) {
  return OnEngine(call, "SetNextAnimatedTile() failed", [&](CMapEngine& e) {
    Tileset& tileset = e.GetMap().tileset;
    if (!IsTile(tileset, tile) || !IsTile(tileset, next)) return e.Fail(kNoSuchTile);
    tileset.GetTile(tile).SetNextTile(next);
    return true;
  });
}

// ---- Pictures ----

// The tile `tile` of the open map for a picture function (`function` is its name, "GetTileImage"),
// or null after the report.
const Tile* FindTile(NativeCall& call, const char* function, int tile) {
  const std::string name = std::string(function) + "()";
  const Tile* found = nullptr;
  const bool exists = OnEngine(call, name + " failed", [&](CMapEngine& e) {
    if (!CheckTile(e, name, tile)) return false;
    found = &e.GetMap().tileset.GetTile(tile);
    return true;
  });
  return exists ? found : nullptr;
}

// A new Image made from the tile's pixels, which the Image owns.
bool GetTileImage(NativeCall& call, int tile) {
  const Tile* found = FindTile(call, "GetTileImage", tile);
  if (!found) return false;
  VideoImage image = Video().CreateImage(found->GetWidth(), found->GetHeight(), found->GetPixels());
  JSObject* object = image ? CreateImageObject(call.cx, image, true) : nullptr;
  return object ? call.ReturnObject(object) : call.Failure("GetTileImage() failed");
}

// A new Surface of tile size holding a copy of the tile's pixels.
bool GetTileSurface(NativeCall& call, int tile) {
  const Tile* found = FindTile(call, "GetTileSurface", tile);
  if (!found) return false;
  auto surface = std::make_unique<CSurface>();
  JSObject* object = surface->Create(found->GetWidth(), found->GetHeight(), found->GetPixels())
                         ? CreateSurfaceObject(call.cx, std::move(surface))
                         : nullptr;
  return object ? call.ReturnObject(object) : call.Failure("GetTileSurface() failed!!");
}

// The picture given to `function` ("SetTileImage") has the tile size, else the last error
// says which side does not match.
bool CheckPictureSize(CMapEngine& e, int width, int height, const std::string& function) {
  const Tileset& tileset = e.GetMap().tileset;
  if (width != tileset.GetTileWidth()) {
    return e.Fail("Image used in " + function + " call doesn't match the tile width");
  }
  if (height != tileset.GetTileHeight()) {
    return e.Fail("Image used in " + function + " call doesn't match the tile height");
  }
  return true;
}

// Copies a tile's worth of pixels into `tile` exactly and makes its driver images again, so
// the next layer drawn shows the new picture. A tile appended since the last frame has no
// images yet; the next frame makes them from the new pixels.
void ReplaceTilePixels(CMapEngine& e, int tile, const RGBA* pixels) {
  Tileset& tileset = e.GetMap().tileset;
  Tile& target = tileset.GetTile(tile);
  std::copy(pixels, pixels + size_t(target.GetWidth()) * target.GetHeight(), target.GetPixels());
  e.GetTileImages().Remake(tileset, tile);
}

bool SetTileImage(NativeCall& call, int tile, const ImageArg& image) {
  return OnEngine(call, "SetTileImage() failed", [&](CMapEngine& e) {
    const VideoDriver& video = Video();
    if (!CheckTile(e, "SetTileImage()", tile) ||
        !CheckPictureSize(e, video.GetImageWidth(image.image), video.GetImageHeight(image.image),
                          "SetTileImage")) {
      return false;
    }
    const RGBA* pixels = video.LockImage(image.image);
    if (!pixels) return e.Fail("LockImage failed!!");
    ReplaceTilePixels(e, tile, pixels);
    video.UnlockImage(image.image, 0);
    return true;
  });
}

bool SetTileSurface(NativeCall& call, int tile, const CSurface& surface) {
  return OnEngine(call, "SetTileSurface() failed", [&](CMapEngine& e) {
    if (!CheckTile(e, "SetTileSurface()", tile) ||
        !CheckPictureSize(e, surface.GetWidth(), surface.GetHeight(), "SetTileSurface")) {
      return false;
    }
    ReplaceTilePixels(e, tile, surface.GetPixels());
    return true;
  });
}

const NativeSpec kTileFunctions[] = {
    Function<GetNumTiles>("GetNumTiles"),
    Function<GetTileWidth>("GetTileWidth"),
    Function<GetTileHeight>("GetTileHeight"),
    Function<SetTile>("SetTile"),
    Function<GetTile>("GetTile"),
    Function<ReplaceTilesOnLayer>("ReplaceTilesOnLayer"),
    Function<GetTileName>("GetTileName"),
    Function<GetTileImage>("GetTileImage"),
    Function<SetTileImage>("SetTileImage"),
    Function<GetTileSurface>("GetTileSurface"),
    Function<SetTileSurface>("SetTileSurface"),
    Function<GetTileDelay>("GetTileDelay"),
    Function<SetTileDelay>("SetTileDelay"),
    Function<GetNextAnimatedTile>("GetNextAnimatedTile"),
    Function<SetNextAnimatedTile>("SetNextAnimatedTile"),
};

}  // namespace

bool RegisterTileFunctions(ScriptRegistry& registry) { return registry.Functions(kTileFunctions); }
