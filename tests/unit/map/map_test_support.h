#pragma once
// Shared helpers of the map tests: reading bytes as a tileset or a map while capturing what
// the readers print, and comparing tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "map/map_data.h"
#include "map/memory_file_system.h"
#include "map/tileset.h"

struct ReadResult {
  bool ok;
  std::string printed;  // what the reader wrote to standard output
};

inline ReadResult ReadTilesetBytes(const std::string& bytes, Tileset& tileset) {
  ByteReader in(bytes);
  testing::internal::CaptureStdout();
  const bool ok = tileset.ReadFrom(in);
  return {ok, testing::internal::GetCapturedStdout()};
}

// Loads `bytes` as "maps/test.rmp" from a file system that holds `others` as well.
inline ReadResult LoadMapBytes(const std::string& bytes, MapData& map,
                               InMemoryFileSystem fileSystem = InMemoryFileSystem()) {
  fileSystem.files["maps/test.rmp"] = bytes;
  testing::internal::CaptureStdout();
  const bool ok = map.Load("maps/test.rmp", fileSystem);
  return {ok, testing::internal::GetCapturedStdout()};
}

inline std::string PixelBytes(const Tile& tile) {
  return std::string(reinterpret_cast<const char*>(tile.GetPixels()),
                     size_t(tile.GetWidth()) * tile.GetHeight() * 4);
}

inline void ExpectSameTile(const Tile& a, const Tile& b) {
  EXPECT_EQ(a.GetWidth(), b.GetWidth());
  EXPECT_EQ(a.GetHeight(), b.GetHeight());
  EXPECT_EQ(PixelBytes(a), PixelBytes(b));
  EXPECT_EQ(a.IsAnimated(), b.IsAnimated());
  EXPECT_EQ(a.GetEditorFlag(), b.GetEditorFlag());
  EXPECT_EQ(a.GetNextTile(), b.GetNextTile());
  EXPECT_EQ(a.GetDelay(), b.GetDelay());
  EXPECT_EQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.GetObstructionMap().Segments(), b.GetObstructionMap().Segments());
}
