// Damaged map and tileset files: each is refused with its diagnostic (or none), and the
// reader never makes more than the file could hold, however large its counts claim to be.
#include <gtest/gtest.h>

#include <functional>

#include "map/allocation_meter.h"
#include "map/file_layouts.h"
#include "map/map_test_support.h"

namespace {

// What a reader may make from a file: a small multiple of its size, plus room for the
// empty containers and texts every read makes.
size_t AllowedBytes(size_t fileSize) { return 16 * fileSize + 64 * 1024; }

struct MeteredRead {
  bool ok;
  std::string printed;
  size_t peakBytes;
};

// Loads `bytes` as "maps/test.rmp" next to "maps/other.rts" (when given), measuring what the
// load makes.
MeteredRead LoadMetered(const std::string& bytes, const std::string& otherTileset = "") {
  InMemoryFileSystem files;
  files.files["maps/test.rmp"] = bytes;
  if (!otherTileset.empty()) {
    files.files["maps/other.rts"] = otherTileset;
  }
  MapData map;
  testing::internal::CaptureStdout();
  bool ok;
  size_t peak;
  {
    // The meter lives only around Load(): the files, the map and the capture are set up before it
    // and the captured text is fetched after it, so their memory does not count against the
    // reader.
    AllocationMeter meter;
    ok = map.Load("maps/test.rmp", files);
    peak = meter.PeakBytes();
  }
  return {ok, testing::internal::GetCapturedStdout(), peak};
}

// The header claims 65535 tiles of 64 MiB each, about 4 TiB, in a file of 356 bytes. The tile list
// is empty, so WithCounts() would undo the claim.
std::string HugeTilesetHeader() {
  RtsFile file;
  file.tileCount = 65535;
  file.tileWidth = 4096;
  file.tileHeight = 4096;
  return file.Bytes() + std::string(100, '\0');
}

// A map whose last bytes are the last cells of its top layer.
RmpFile LayersOnly() {
  // With the entities, zones and tileset bytes gone and a tileset file named instead, nothing
  // follows the layers. The top layer has no segments, so the last two bytes of the file are one
  // cell.
  RmpFile file = SmallMap();
  file.entities.clear();
  file.zones.clear();
  file.strings[0] = "absent.rts";
  file.tileset.clear();
  return file.WithCounts();
}

TEST(MapDamage, DamagedMapsAreRefusedWithTheirDiagnostics) {
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
    // Empty where the file is refused without a word, as when its data runs out.
    const char* printed;
    std::string otherTileset;
  };
  // Turns a change into a function that builds a fresh map, damages it and writes it. Counts are
  // not brought up to date afterwards, so a false count stays false; a change to a list that
  // should stay consistent calls WithCounts() itself. The inner lambda copies the change, since
  // the parameter is gone once the outer one returns.
  const auto changed = [](std::function<void(RmpFile&)> change) {
    return [change] {
      RmpFile file = SmallMap();
      change(file);
      return file.Bytes();
    };
  };
  const Case cases[] = {
      {"a header of 255 bytes", [] { return SmallMap().Bytes().substr(0, 255); }, ""},
      {"an empty file", [] { return std::string(); }, ""},
      {"signature", changed([](RmpFile& f) { f.signature = "RMP."; }),
       "Invalid signature in map header...\n"},
      {"version 2", changed([](RmpFile& f) { f.version = 2; }),
       "Invalid version in map header... [2]\n"},
      {"version 0 and string count 0", changed([](RmpFile& f) { f.version = 0, f.stringCount = 0; }),
       "Invalid version in map header... [0]\n"},
      {"string count 4", changed([](RmpFile& f) { f.stringCount = 4; }),
       "Invalid num_strings in map header... [4]\n"},
      {"string count 65535", changed([](RmpFile& f) { f.stringCount = 65535; }),
       "Invalid num_strings in map header... [65535]\n"},
      {"a string longer than the file",
       [] {
         // The header still asks for nine strings. The length of the first claims more than 20,000
         // bytes, and five follow.
         RmpFile file;
         file.strings.clear();
         return file.Bytes() + "\x60\xea" + "short";
       },
       ""},
      {"255 layers in a small file", changed([](RmpFile& f) { f.layerCount = 255; }), ""},
      {"a 4096 x 4096 layer in a small file",
       changed([](RmpFile& f) { f.layers[0].width = f.layers[0].height = 4096; }), ""},
      {"a truncated layer", [] { const std::string b = LayersOnly().Bytes(); return b.substr(0, b.size() - 2); },
       ""},
      {"4,294,967,295 segments", changed([](RmpFile& f) { f.layers[0].segmentCount = 0xffffffff; }),
       ""},
      {"65,535 entities", changed([](RmpFile& f) { f.entityCount = 65535; }), ""},
      {"a person with 65,535 scripts",
       changed([](RmpFile& f) {
         // Put together by hand, as PersonEntityBytes() would take the script count from its list.
         // The count claims 65,535 scripts and one is given.
         f.entities[0] = EntityHeader(0, 0, 0, 1) + LayoutString("p") + LayoutString("s.rss") +
                         "\xff\xff" + LayoutString("one");
       }),
       ""},
      {"65,535 zones", changed([](RmpFile& f) { f.zoneCount = 65535; }), ""},
      {"a person without its reserved bytes",
       changed([](RmpFile& f) {
         // The person becomes the last thing in the file, so nothing after it can stand in for the
         // missing byte.
         f.entities = {f.entities[0].substr(0, f.entities[0].size() - 1)};
         f.zones.clear();
         f.tileset.clear();
         f.strings[0] = "absent.rts";
         f.WithCounts();
       }),
       ""},
      {"an embedded tileset of 65,535 tiles of 4096 x 4096",
       changed([](RmpFile& f) { f.tileset = HugeTilesetHeader(); }), ""},
      {"an embedded tileset of version 3",
       changed([](RmpFile& f) {
         RtsFile tileset = SmallTileset();
         tileset.version = 3;
         f.tileset = tileset.Bytes();
       }),
       "Invalid version in tileset header... [3]\n"},
      {"no embedded tileset", changed([](RmpFile& f) { f.tileset.clear(); }), ""},
      {"a tile name past the end",
       changed([](RmpFile& f) {
         RtsFile tileset = SmallTileset();
         // The third tile has no obstruction data, so its name ends the file; three of the six
         // letters are then cut off.
         tileset.tiles[2].name = "abcdef";
         f.tileset = tileset.Bytes();
         f.tileset.resize(f.tileset.size() - 3);
       }),
       ""},
      {"tile segments past the end",
       changed([](RmpFile& f) {
         RtsFile tileset = SmallTileset();
         // 60000 segments of 8 bytes would need 480,000 bytes, while the tile brings 16.
         tileset.tiles[0].segmentCount = 60000;
         f.tileset = tileset.Bytes();
       }),
       ""},
      {"a pixel mask past the end",
       changed([](RmpFile& f) {
         RtsFile tileset = SmallTileset();
         // Without the third tile, the second one's mask of four bytes ends the file, and two of
         // them are cut off.
         tileset.tiles.pop_back();
         f.tileset = tileset.WithCounts().Bytes();
         f.tileset.resize(f.tileset.size() - 2);
       }),
       ""},
      {"an external tileset of 65,535 tiles of 4096 x 4096",
       changed([](RmpFile& f) { f.strings[0] = "other.rts", f.tileset.clear(); }), "",
       HugeTilesetHeader()},
      {"an external tileset with a bad signature",
       changed([](RmpFile& f) { f.strings[0] = "other.rts", f.tileset.clear(); }),
       "Invalid signature in tileset header...\n", SmallMap().Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = c.bytes();
    const MeteredRead read = LoadMetered(bytes, c.otherTileset);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.printed, c.printed);
    // A load can involve both files, so the limit goes by their sizes together.
    EXPECT_LE(read.peakBytes, AllowedBytes(bytes.size() + c.otherTileset.size()));
  }
}

TEST(MapDamage, EveryTruncatedCopyOfAGoodMapIsRefused) {
  const std::string good = SmallMap().Bytes();
  // If the whole file did not load, the refusals below would prove nothing about truncation.
  ASSERT_TRUE(LoadMetered(good).ok);
  // The file ends in the reserved zeros of the last tile's description, so even the loss of a byte
  // that carries no data has to be noticed.
  for (size_t size = 0; size < good.size(); ++size) {
    const MeteredRead read = LoadMetered(good.substr(0, size));
    EXPECT_FALSE(read.ok) << size;
    EXPECT_EQ(read.printed, "") << size;
    EXPECT_LE(read.peakBytes, AllowedBytes(size)) << size;
  }
}

TEST(MapDamage, EveryTruncatedCopyOfAGoodTilesetIsRefused) {
  const std::string good = SmallTileset().Bytes();
  for (size_t size = 0; size < good.size(); ++size) {
    Tileset tileset;
    const ReadResult read = ReadTilesetBytes(good.substr(0, size), tileset);
    EXPECT_FALSE(read.ok) << size;
    EXPECT_EQ(read.printed, "") << size;
  }
}

TEST(MapDamage, AHugeTilesetClaimMakesNoTiles) {
  Tileset tileset;
  ASSERT_TRUE(tileset.AppendTiles(2));
  const std::string bytes = HugeTilesetHeader();
  ByteReader in(bytes);
  // Made after the bytes and the reader, so that ReadFrom() alone is measured. The limit for 356
  // bytes is 16 x 356 + 65,536 = 71,232, far below the 67,108,864 bytes of a single claimed tile.
  AllocationMeter meter;
  EXPECT_FALSE(tileset.ReadFrom(in));
  EXPECT_LE(meter.PeakBytes(), AllowedBytes(bytes.size()));
  EXPECT_EQ(tileset.GetNumTiles(), 2);  // refused before the old tiles were replaced
}

TEST(MapDamage, CellsNamingNoTileAndMissingStartLayersFailValidation) {
  struct Case {
    const char* what;
    std::function<void(MapData&)> change;
    const char* printed;
  };
  // The layers have 3 x 2 cells over three tiles, so tile 2 in cell (2, 1) is the last valid tile
  // in the last cell and tile 3 is one too many. Only the first fault is reported: without tiles
  // all cells are wrong, and the message names (0, 0) of layer 0.
  const Case cases[] = {
      {"the file as it is", [](MapData&) {}, ""},
      {"start layer 2 of 2", [](MapData& m) { m.startLayer = 2; },
       "Invalid start layer in map... [2]\n"},
      {"a negative start layer", [](MapData& m) { m.startLayer = -1; },
       "Invalid start layer in map... [-1]\n"},
      {"no layers", [](MapData& m) { m.layers.clear(), m.startLayer = 0; },
       "Invalid start layer in map... [0]\n"},
      {"tile 3 of 3", [](MapData& m) { m.layers[1].SetTile(2, 1, 3); },
       "Invalid tile index in map layer 1 at (2, 1)... [3]\n"},
      {"tile 65535", [](MapData& m) { m.layers[0].SetTile(1, 0, 65535); },
       "Invalid tile index in map layer 0 at (1, 0)... [65535]\n"},
      {"a negative tile", [](MapData& m) { m.layers[0].SetTile(0, 1, -1); },
       "Invalid tile index in map layer 0 at (0, 1)... [-1]\n"},
      {"no tiles", [](MapData& m) { m.tileset.ClearTiles(); },
       "Invalid tile index in map layer 0 at (0, 0)... [0]\n"},
      {"the largest tile", [](MapData& m) { m.layers[1].SetTile(2, 1, 2); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapData map;
    // Each case loads its own map, so a change does not carry over to the next.
    ASSERT_TRUE(LoadMapBytes(SmallMap().Bytes(), map).ok);
    c.change(map);
    testing::internal::CaptureStdout();
    const bool valid = map.Validate();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(valid, std::string(c.printed).empty());
  }
}

TEST(MapDamage, AFileWithCellsBeyondItsTilesetLoadsAndFailsValidation) {
  RmpFile file = SmallMap();
  // In a layer of width 3, index 4 is column 1 of row 1. Loading accepts the cell, and the check
  // against the tileset is left to Validate(). As 40000 is beyond a signed 16-bit value, the
  // message also shows that cells are read as unsigned.
  file.layers[0].tiles[4] = 40000;
  MapData map;
  ASSERT_TRUE(LoadMapBytes(file.Bytes(), map).ok);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(map.Validate());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Invalid tile index in map layer 0 at (1, 1)... [40000]\n");
}

}  // namespace
