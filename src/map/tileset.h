#pragma once
// The equally sized tiles a map's layers index. A tileset is stored inside a map file or in a
// ".rts" file of its own; both hold the same layout (tileset_file.cpp).
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "files/file.h"
#include "map/tile.h"

class Tileset {
public:
  // A tileset without tiles; every tile appended later has this size.
  explicit Tileset(int tileWidth = 16, int tileHeight = 16)
      : tileWidth(tileWidth), tileHeight(tileHeight) {}

  int GetTileWidth() const { return tileWidth; }
  int GetTileHeight() const { return tileHeight; }
  int GetNumTiles() const { return static_cast<int>(tiles.size()); }
  // The tile at a valid index; a tile's index is the value layers store for it.
  Tile& GetTile(int index) { return tiles[index]; }
  const Tile& GetTile(int index) const { return tiles[index]; }

  // Appends `count` new tiles of the tile size; a count below 1 appends nothing. False, with
  // the tileset unchanged, when there is no memory for them.
  bool AppendTiles(int count);
  void ClearTiles() { tiles.clear(); }

  // Reads a tileset from an open file at its current position, consuming what it takes of
  // the rest of the file. On failure the tiles read so far stay.
  bool Read(IFile& file);
  // Writes the tileset at the file's current position. False, with nothing written, when the
  // tileset cannot be stored (see WriteTo) or when the write is short.
  bool Write(IFile& file) const;
  // Opens `path` for writing through the file system and writes the tileset. A tileset that
  // cannot be stored leaves any file at `path` as it was.
  bool Save(const std::string& path, IFileSystem& fileSystem) const;

  // The layout itself. Reading prints one line to standard output for a header it refuses;
  // every count is checked against what is left before anything is made.
  bool ReadFrom(ByteReader& in);
  // Appends the layout; false when a field cannot hold its value: no tiles or more than
  // 65,535, a tile size outside 1..4096, or a tile with more than 65,535 segments or a name
  // longer than 65,535 bytes.
  bool WriteTo(ByteWriter& out) const;

private:
  int tileWidth;
  int tileHeight;
  std::vector<Tile> tiles;
};
