// Reading and writing tilesets: files made from the layout, the header's refusals, round
// trips and the writer's refusals.
#include <gtest/gtest.h>

#include "map/file_layouts.h"
#include "map/map_test_support.h"

namespace {

TEST(TilesetFile, ReadsEveryFieldOfAFileMadeFromTheLayout) {
  Tileset tileset;
  const ReadResult read = ReadTilesetBytes(SmallTileset().Bytes(), tileset);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.printed, "");
  EXPECT_EQ(tileset.GetTileWidth(), 2);
  EXPECT_EQ(tileset.GetTileHeight(), 2);
  ASSERT_EQ(tileset.GetNumTiles(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PixelBytes(tileset.GetTile(i)), TilePixels(2, 2, i)) << i;
  }
  const Tile& water = tileset.GetTile(0);
  EXPECT_TRUE(water.IsAnimated());
  EXPECT_EQ(water.GetNextTile(), 1);
  EXPECT_EQ(water.GetDelay(), 7);
  EXPECT_EQ(water.GetName(), "water");
  EXPECT_TRUE(water.GetEditorFlag());
  const std::vector<ObstructionSegment> segments = {{0, 0, 1, 0}, {1, 0, 1, 1}};
  EXPECT_EQ(water.GetObstructionMap().Segments(), segments);
  // A pixel mask is skipped; type 0 carries nothing, whatever its segment count says.
  EXPECT_FALSE(tileset.GetTile(1).IsAnimated());
  EXPECT_EQ(tileset.GetTile(1).GetObstructionMap().GetNumSegments(), 0);
  EXPECT_EQ(tileset.GetTile(2).GetObstructionMap().GetNumSegments(), 0);
}

// Each case spoils the header of an otherwise good file and compares the whole printed text, so a
// second report after the first would fail it too. The tileset must be left without tiles.
TEST(TilesetFile, HeaderRefusals) {
  struct Case {
    const char* what;
    void (*change)(RtsFile&);
    const char* printed;
  };
  const Case cases[] = {
      {"signature", [](RtsFile& f) { f.signature = ".rtz"; },
       "Invalid signature in tileset header...\n"},
      {"version", [](RtsFile& f) { f.version = 2; }, "Invalid version in tileset header... [2]\n"},
      {"bits per pixel", [](RtsFile& f) { f.bitsPerPixel = 24; },
       "Invalid tile_bpp in tileset header... [24]\n"},
      {"no tiles", [](RtsFile& f) { f.tileCount = 0; },
       "Invalid number of tiles tileset header... [0]\n"},
      {"width 4097", [](RtsFile& f) { f.tileWidth = 4097; },
       "Invalid tile size in tileset header... [4097 x 2]\n"},
      {"height 0", [](RtsFile& f) { f.tileHeight = 0; },
       "Invalid tile size in tileset header... [2 x 0]\n"},
      // The checks come in this order: the version is reported before the tile count.
      {"version and count", [](RtsFile& f) { f.version = 9, f.tileCount = 0; },
       "Invalid version in tileset header... [9]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RtsFile file = SmallTileset();
    c.change(file);
    Tileset tileset;
    const ReadResult read = ReadTilesetBytes(file.Bytes(), tileset);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.printed, c.printed);
    EXPECT_EQ(tileset.GetNumTiles(), 0);
  }
}

// 4096 is the largest side accepted; the refusals above take 4097. The other side is 1, which
// keeps the picture at 4096 pixels instead of 4096 x 4096.
TEST(TilesetFile, AcceptsTheLargestTileSides) {
  for (const auto& size : {std::pair<int, int>{4096, 1}, {1, 4096}}) {
    RtsFile file;
    file.tileWidth = static_cast<uint16_t>(size.first);
    file.tileHeight = static_cast<uint16_t>(size.second);
    RtsTile tile;
    tile.pixels = TilePixels(size.first, size.second, 5);
    file.tiles = {tile};
    Tileset tileset;
    ASSERT_TRUE(ReadTilesetBytes(file.WithCounts().Bytes(), tileset).ok);
    EXPECT_EQ(tileset.GetTileWidth(), size.first);
    EXPECT_EQ(PixelBytes(tileset.GetTile(0)), tile.pixels);
  }
}

TEST(TilesetFile, ObstructionByteZeroMeansNoObstructionData) {
  RtsFile file = SmallTileset();
  file.hasObstruction = 0;
  // The records keep their types while the bytes behind them go. A reader that went by the type
  // alone would take the record of the second tile for segments of the first.
  for (RtsTile& tile : file.tiles) {
    tile.obstructionData.clear();
  }
  file.tiles[2].obstructionType = 2;  // the types say there is data; none is stored
  Tileset tileset;
  ASSERT_TRUE(ReadTilesetBytes(file.Bytes(), tileset).ok);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tileset.GetTile(i).GetObstructionMap().GetNumSegments(), 0);
  }
  EXPECT_EQ(tileset.GetTile(0).GetName(), "water");
}

// Spreads values other than the defaults over three tiles: the first has pixels, animation, a
// short name and segments, the second just the editor flag, the third just a long name. A field
// stored with the wrong tile therefore shows after a round trip.
Tileset ChangedTileset() {
  Tileset tileset(3, 2);
  EXPECT_TRUE(tileset.AppendTiles(3));
  Tile& first = tileset.GetTile(0);
  for (int i = 0; i < 6; ++i) {
    // The channels grow at different rates, so swapped channels or pixels show: pixel 5 is (5, 10,
    // 15, 105).
    first.GetPixels()[i] = MakeRGBA(i, 2 * i, 3 * i, 100 + i);
  }
  first.SetAnimated(true);
  first.SetNextTile(2);
  first.SetDelay(12);
  first.SetName("lava");
  first.GetObstructionMap().AddSegment({0, 1, 2, 1});
  first.GetObstructionMap().AddSegment({2, 0, 2, 1});
  tileset.GetTile(1).SetEditorFlag(true);
  // A length of 1000 is 3 x 256 + 232, so it needs both bytes of the stored name length.
  tileset.GetTile(2).SetName(std::string(1000, 'n'));
  return tileset;
}

TEST(TilesetFile, WrittenAndReadAgainKeepsEveryField) {
  const Tileset original = ChangedTileset();
  ByteWriter out;
  ASSERT_TRUE(original.WriteTo(out));
  Tileset copy;
  ASSERT_TRUE(ReadTilesetBytes(out.Data(), copy).ok);
  EXPECT_EQ(copy.GetTileWidth(), 3);
  EXPECT_EQ(copy.GetTileHeight(), 2);
  ASSERT_EQ(copy.GetNumTiles(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectSameTile(copy.GetTile(i), original.GetTile(i));
  }
}

// 70000 is 65536 + 4464, so 4464 comes back, and -1 comes back as 65535 because the stored values
// have no sign. Values outside 0..65535 are thus changed by a round trip, not refused by the
// writer.
TEST(TilesetFile, StoresTheLow16BitsOfValuesAndTheNameUpToAZeroByte) {
  Tileset tileset(1, 1);
  ASSERT_TRUE(tileset.AppendTiles(1));
  Tile& tile = tileset.GetTile(0);
  tile.SetNextTile(70000);
  tile.SetDelay(-1);
  // The length 10 is given because the constructor without it would stop at the zero byte and
  // leave nothing to test.
  tile.SetName(std::string("door\0frame", 10));
  tile.GetObstructionMap().AddSegment({70000, -1, 65535, 0});
  ByteWriter out;
  ASSERT_TRUE(tileset.WriteTo(out));
  Tileset copy;
  ASSERT_TRUE(ReadTilesetBytes(out.Data(), copy).ok);
  const Tile& read = copy.GetTile(0);
  EXPECT_EQ(read.GetNextTile(), 70000 & 0xffff);
  EXPECT_EQ(read.GetDelay(), 65535);
  EXPECT_EQ(read.GetName(), "door");
  const std::vector<ObstructionSegment> segments = {{70000 & 0xffff, 65535, 65535, 0}};
  EXPECT_EQ(read.GetObstructionMap().Segments(), segments);
}

TEST(TilesetFile, TheWriterMirrorsTheLayout) {
  // The small tileset's reserved bytes and types are written as the writer writes them, so
  // the bytes match once those are normalised: this compares our writer with the layout.
  Tileset tileset;
  ASSERT_TRUE(ReadTilesetBytes(SmallTileset().Bytes(), tileset).ok);
  ByteWriter out;
  ASSERT_TRUE(tileset.WriteTo(out));
  RtsFile expected = SmallTileset();
  // One of these tiles has a mask in the file and the other a segment count that is ignored. With
  // empty segment lists their records match what the writer makes of the tiles read, and the walk
  // below can go by the counts it finds.
  expected.tiles[1].WithSegments({});
  expected.tiles[2].WithSegments({});
  std::string bytes = expected.Bytes();
  bytes[14] = 0;  // compression
  // The tile records start at 304, after the 256-byte header and three pictures of 2 x 2 pixels at
  // 4 bytes each. Each turn moves past one record: 32 fixed bytes, the name and 8 bytes a segment,
  // so a name length of 5 with 2 segments gives 32 + 5 + 16 = 53.
  for (size_t info = 256 + 3 * 16; info < bytes.size();) {
    bytes[info] = bytes[info + 6] = 0;
    // Both numbers are stored low byte first. char may be signed, so without the uint8_t casts a
    // byte from 128 up would turn negative and spoil the result.
    const size_t nameLength = uint8_t(bytes[info + 10]) | uint8_t(bytes[info + 11]) << 8;
    const size_t segments = uint8_t(bytes[info + 8]) | uint8_t(bytes[info + 9]) << 8;
    info += 32 + nameLength + 8 * segments;
  }
  EXPECT_EQ(out.Data(), bytes);
}

TEST(TilesetFile, ReadsFromTheFilesCurrentPositionAndStopsAfterTheTileset) {
  const std::string tileset = SmallTileset().Bytes();
  InMemoryFileSystem files;
  files.files["mixed"] = "prefix" + tileset + "after";
  std::unique_ptr<IFile> file = files.Open("mixed", FILE_READ);
  // Passes over the six bytes of "prefix", so the reader has to work from here and not from the
  // start of the file; the text behind the tileset must stay unread.
  file->Seek(6);
  Tileset read;
  ASSERT_TRUE(read.Read(*file));
  EXPECT_EQ(read.GetNumTiles(), 3);
  EXPECT_EQ(file->Tell(), static_cast<int>(6 + tileset.size()));
}

TEST(TilesetFile, SavesThroughTheFileSystem) {
  const Tileset original = ChangedTileset();
  InMemoryFileSystem files;
  ASSERT_TRUE(original.Save("maps/lava.rts", files));
  Tileset copy;
  std::unique_ptr<IFile> file = files.Open("maps/lava.rts", FILE_READ);
  ASSERT_TRUE(file && copy.Read(*file));
  ExpectSameTile(copy.GetTile(0), original.GetTile(0));
  files.readOnly = true;
  EXPECT_FALSE(original.Save("maps/other.rts", files));
}

TEST(TilesetFile, AShortWriteFails) {
  const Tileset tileset = ChangedTileset();
  InMemoryFileSystem files;
  // The 256 bytes of the header and the 3 x 6 x 4 = 72 bytes of pixels already make 328, so 300
  // bytes cannot hold the file.
  files.writeLimit = 300;
  EXPECT_FALSE(tileset.Save("full.rts", files));
  std::unique_ptr<IFile> file = files.Open("other.rts", FILE_WRITE);
  EXPECT_FALSE(tileset.Write(*file));
}

TEST(TilesetFile, ATilesetTheFormatCannotHoldIsNotWrittenAtAll) {
  struct Case {
    const char* what;
    void (*change)(Tileset&);
  };
  const Case cases[] = {
      {"no tiles", [](Tileset& t) { t.ClearTiles(); }},
      {"65,536 tiles", [](Tileset& t) { t = Tileset(1, 1), t.AppendTiles(65536); }},
      {"tile width 4097", [](Tileset& t) { t = Tileset(4097, 1), t.AppendTiles(1); }},
      {"65,536 segments",
       [](Tileset& t) {
         // Tile 1 starts without segments, so this makes exactly 65,536, one more than a 16-bit
         // count can hold.
         for (int i = 0; i < 65536; ++i) t.GetTile(1).GetObstructionMap().AddSegment({i, 0, 0, 0});
       }},
      {"a name of 65,536 bytes", [](Tileset& t) { t.GetTile(2).SetName(std::string(65536, 'x')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tileset tileset = ChangedTileset();
    c.change(tileset);
    InMemoryFileSystem files;
    files.files["maps/kept.rts"] = "old content";
    EXPECT_FALSE(tileset.Save("maps/kept.rts", files));
    // This has to come before the Open for writing further down, which is not part of Save. Zero
    // shows that Save checks the tileset before it opens the file, so a refusal cannot cost the
    // user the old content.
    EXPECT_EQ(files.opensForWriting, 0);
    EXPECT_EQ(files.files["maps/kept.rts"], "old content");
    std::unique_ptr<IFile> file = files.Open("maps/open.rts", FILE_WRITE);
    EXPECT_FALSE(tileset.Write(*file));
    EXPECT_EQ(files.files["maps/open.rts"], "");
  }
  // 65,535 tiles are still written.
  Tileset largest(1, 1);
  ASSERT_TRUE(largest.AppendTiles(65535));
  ByteWriter out;
  EXPECT_TRUE(largest.WriteTo(out));
}

TEST(TilesetFile, AppendedTilesAreOpaqueBlackWithDefaults) {
  Tileset tileset(2, 3);
  // A count of zero or less succeeds and adds nothing.
  EXPECT_TRUE(tileset.AppendTiles(0));
  EXPECT_TRUE(tileset.AppendTiles(-4));
  EXPECT_EQ(tileset.GetNumTiles(), 0);
  ASSERT_TRUE(tileset.AppendTiles(2));
  ASSERT_EQ(tileset.GetNumTiles(), 2);
  const Tile& tile = tileset.GetTile(1);
  EXPECT_EQ(tile.GetWidth(), 2);
  EXPECT_EQ(tile.GetHeight(), 3);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tile.GetPixels()[i], MakeRGBA(0, 0, 0, 255));
  }
  EXPECT_FALSE(tile.IsAnimated());
  EXPECT_FALSE(tile.GetEditorFlag());
  EXPECT_EQ(tile.GetNextTile(), 0);
  EXPECT_EQ(tile.GetDelay(), 0);
  EXPECT_EQ(tile.GetName(), "");
  EXPECT_EQ(tile.GetObstructionMap().GetNumSegments(), 0);
}

}  // namespace
