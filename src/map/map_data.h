#pragma once
// A map as stored in a ".rmp" file: start position, strings, layers, entities, zones and,
// when no tileset file is named, the tileset itself.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "files/file.h"
#include "map/map_entity.h"
#include "map/map_layer.h"
#include "map/map_zone.h"
#include "map/tileset.h"

enum MapEdge { EDGE_NORTH = 0, EDGE_EAST = 1, EDGE_SOUTH = 2, EDGE_WEST = 3 };

class MapData {
public:
  int startX = 0;  // map pixels
  int startY = 0;
  int startLayer = 0;
  int startDirection = 0;  // kept for the file; the engine does not use it
  bool repeating = false;  // the map wraps around at its edges
  std::string music;        // background music, below the game's sounds
  std::string tilesetFile;  // an external tileset next to the map; empty: stored inside
  std::string entryScript;
  std::string exitScript;
  std::array<std::string, 4> edgeScripts;  // indexed by MapEdge

  std::vector<MapLayer> layers;  // bottom layer first
  std::vector<std::unique_ptr<MapEntity>> entities;
  std::vector<MapZone> zones;
  Tileset tileset;

  // Reads the map at `path` through the file system, replacing the whole content. Prints
  // one line to standard output when the file does not open or its header is refused. A
  // named tileset file that does not open leaves the map with no tiles, which is still a
  // success. On failure the content read so far stays.
  bool Load(const std::string& path, IFileSystem& fileSystem);
  // Writes the whole map to `path`, with the tileset when no tileset file is named. The start
  // layer is stored as not parallax; the map in memory is not changed. A map that the format
  // cannot hold (see WriteTo) is not written at all and leaves any file at `path` as it was.
  bool Save(const std::string& path, IFileSystem& fileSystem) const;

  // What the reader leaves to the map engine, which refuses a map that fails it: the start
  // layer must be one of the layers and every cell of every layer a tile of the tileset.
  // Prints one line to standard output about the first problem found.
  bool Validate() const;

  // The layout itself. `path` and the file system find an external tileset.
  bool ReadFrom(ByteReader& in, const std::string& path, IFileSystem& fileSystem);
  // Appends the layout; false when a field cannot hold its value: more than 255 layers, more
  // than 65,535 entities or zones, a layer side outside 1..4096, more segments than a count
  // can say, a string longer than 65,535 bytes, or an embedded tileset that cannot be stored.
  bool WriteTo(ByteWriter& out) const;
};

// Where a map at `mapPath` finds its tileset file: next to the map, or the tileset file name
// alone when the map path has no folder or the joined path would be 8192 bytes or longer.
std::string ExternalTilesetPath(const std::string& mapPath, const std::string& tilesetFile);
