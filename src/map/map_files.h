#pragma once
// The files the map engine reads and writes: maps by their resource names, and the maps and
// tilesets that scripts save. CGameEngine implements it with the engine's resource rule and
// the game's file system, so the map engine never resolves a name itself.
#include <string>

class MapData;
class Tileset;

enum class MapLoadResult {
  kLoaded,
  kNotLoaded,    // the file is missing or its content was refused
  kNotResolved,  // the name leads to no file: a "/common/" one whose folder cannot be entered
};

class IMapFiles {
public:
  virtual ~IMapFiles() = default;
  // Reads the map `name` (a resource of "maps/", "~/" or "/common/" as every resource) into
  // `map` through the game's file system; the readers print why they refuse a file.
  virtual MapLoadResult LoadMap(const std::string& name, MapData& map) = 0;
  // Writes `map` or `tileset` to `path` (below the game's folder) on the host's files.
  virtual bool SaveMap(const std::string& path, const MapData& map) = 0;
  virtual bool SaveTileset(const std::string& path, const Tileset& tileset) = 0;
};
