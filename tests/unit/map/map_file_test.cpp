// Reading and writing maps: files made from the layout, the string counts, entities and
// zones, external tilesets, round trips and the writer's refusals.
#include <gtest/gtest.h>

#include "files/default_file_system.h"
#include "files/test_support.h"
#include "map/file_layouts.h"
#include "map/map_test_support.h"

namespace {

// Builds map files as byte strings, loads them into MapData and compares the fields, then saves
// maps and reads the bytes back. The maps come from SmallMap, which has two layers, or from
// ChangedMap, which adds a third layer and a tile number too large for the file. A test changes
// one part of the file description and calls WithCounts before Bytes where the number of strings,
// entities or zones has to be brought up to date. Tileset tests place files with different tile
// counts in several folders, so the count tells which one was read.
const PersonEntity& Person(const MapData& map, size_t index) {
  EXPECT_EQ(map.entities.at(index)->GetKind(), MapEntity::Kind::Person);
  return static_cast<const PersonEntity&>(*map.entities.at(index));
}

// The cast is unchecked, so the caller must pass the index of a trigger, and the kind is compared
// first to name a mismatch. An index past the end makes at() throw instead of reading outside the
// vector.
const TriggerEntity& Trigger(const MapData& map, size_t index) {
  EXPECT_EQ(map.entities.at(index)->GetKind(), MapEntity::Kind::Trigger);
  return static_cast<const TriggerEntity&>(*map.entities.at(index));
}

// Copies the width times height tile numbers row by row, so a whole grid is compared at once. A
// layer with a side of 0 gives an empty vector.
std::vector<int> Cells(const MapLayer& layer) {
  return std::vector<int>(layer.GetTiles(), layer.GetTiles() + layer.GetWidth() * layer.GetHeight());
}

TEST(MapFile, ReadsEveryFieldOfAFileMadeFromTheLayout) {
  MapData map;
  // No other files are passed in, so the tiles checked at the end can only come from the tileset
  // inside the map file.
  const ReadResult read = LoadMapBytes(SmallMap().Bytes(), map);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.printed, "");
  EXPECT_EQ(map.startX, 24);
  EXPECT_EQ(map.startY, 40);
  EXPECT_EQ(map.startLayer, 1);
  EXPECT_EQ(map.startDirection, 3);
  EXPECT_TRUE(map.repeating);
  EXPECT_EQ(map.tilesetFile, "");
  EXPECT_EQ(map.music, "theme.ogg");
  EXPECT_EQ(map.entryScript, "entry()");
  EXPECT_EQ(map.exitScript, "exit()");
  EXPECT_EQ(map.edgeScripts, (std::array<std::string, 4>{"north()", "east()", "south()", "west()"}));

  // ASSERT rather than EXPECT, because the indexing that follows is undefined when a layer is
  // missing.
  ASSERT_EQ(map.layers.size(), 2u);
  const MapLayer& ground = map.layers[0];
  EXPECT_EQ(ground.GetName(), "ground");
  EXPECT_EQ(ground.GetWidth(), 3);
  EXPECT_EQ(ground.GetHeight(), 2);
  EXPECT_EQ(Cells(ground), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(ground.GetTile(2, 1), 2);
  // The four factors are sums of powers of two, which a float holds exactly, so they can be
  // compared with plain equality.
  EXPECT_EQ(ground.GetParallaxX(), 0.5f);
  EXPECT_EQ(ground.GetParallaxY(), 2.0f);
  EXPECT_EQ(ground.GetScrollingX(), -1.5f);
  EXPECT_EQ(ground.GetScrollingY(), 0.25f);
  EXPECT_TRUE(ground.IsVisible());
  EXPECT_FALSE(ground.IsParallax());
  EXPECT_TRUE(ground.IsReflective());
  // The second segment has negative numbers and numbers beyond 16 bits, so it only survives if
  // coordinates are read as signed and wider than 16 bits.
  const std::vector<ObstructionSegment> segments = {{0, 0, 48, 0}, {-5, 7, 70000, -70000}};
  EXPECT_EQ(ground.GetObstructionMap().Segments(), segments);
  const MapLayer& sky = map.layers[1];
  EXPECT_EQ(sky.GetName(), "sky");
  EXPECT_EQ(Cells(sky), (std::vector<int>{1, 2, 0, 1, 2, 0}));
  EXPECT_FALSE(sky.IsVisible());
  EXPECT_TRUE(sky.IsParallax());
  EXPECT_FALSE(sky.IsReflective());
  EXPECT_EQ(sky.GetParallaxX(), 1.0f);

  ASSERT_EQ(map.entities.size(), 2u);
  const PersonEntity& guard = Person(map, 0);
  EXPECT_EQ(guard.x, 8);
  EXPECT_EQ(guard.y, 16);
  EXPECT_EQ(guard.layer, 1);
  EXPECT_EQ(guard.name, "guard");
  EXPECT_EQ(guard.spriteset, "guard.rss");
  EXPECT_EQ(guard.scripts,
            (std::array<std::string, 5>{"create()", "destroy()", "touch()", "talk()", "generate()"}));
  const TriggerEntity& trigger = Trigger(map, 1);
  EXPECT_EQ(trigger.x, 32);
  EXPECT_EQ(trigger.y, 0);
  EXPECT_EQ(trigger.layer, 0);
  EXPECT_EQ(trigger.script, "trigger()");

  ASSERT_EQ(map.zones.size(), 1u);
  const MapZone& zone = map.zones[0];
  EXPECT_EQ((std::array<int, 6>{zone.x1, zone.y1, zone.x2, zone.y2, zone.layer, zone.reactivationSteps}),
            (std::array<int, 6>{2, 4, 30, 20, 1, 8}));
  EXPECT_EQ(zone.script, "zone()");

  ASSERT_EQ(map.tileset.GetNumTiles(), 3);
  EXPECT_EQ(map.tileset.GetTile(0).GetName(), "water");
  EXPECT_TRUE(map.Validate());
}

TEST(MapFile, SmallerStringCountsLeaveTheLaterStringsEmpty) {
  struct Case {
    int count;
    const char* entry;
    const char* north;
  };
  // The strings are stored as tileset file, music, one that the reader drops, entry script, exit
  // script and the four edge scripts. Three strings therefore end before the scripts, five end
  // before the edges and nine hold everything.
  const Case cases[] = {{3, "", ""}, {5, "entry()", ""}, {9, "entry()", "north()"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    RmpFile file = SmallMap();
    // Cutting the vector drops strings from its end, so the ones that remain keep their meaning.
    file.strings.resize(c.count);
    MapData map;
    // Without this first load the absent strings would be empty anyway. With it, the checks show
    // that the second load clears what the first one left behind.
    ASSERT_TRUE(LoadMapBytes(SmallMap().Bytes(), map).ok);  // a map with every string first
    ASSERT_TRUE(LoadMapBytes(file.WithCounts().Bytes(), map).ok);
    EXPECT_EQ(map.music, "theme.ogg");
    EXPECT_EQ(map.entryScript, c.entry);
    EXPECT_EQ(map.edgeScripts[EDGE_NORTH], c.north);
    EXPECT_EQ(map.edgeScripts[EDGE_WEST], c.count == 9 ? "west()" : "");
    EXPECT_EQ(map.layers.size(), 2u);
  }
}

TEST(MapFile, EntitiesAndZonesOnMissingLayersGoToLayerZero) {
  RmpFile file = SmallMap();
  // The small map has layers 0 and 1, so 2 is the first missing index, 65535 is the largest a
  // 16-bit field can hold, and 1 must be kept as it is.
  file.entities = {TriggerEntityBytes(1, 2, 2, "a"), TriggerEntityBytes(1, 2, 65535, "b"),
                   TriggerEntityBytes(1, 2, 1, "c")};
  file.zones = {ZoneBytes(0, 0, 1, 1, 2, 0, ""), ZoneBytes(0, 0, 1, 1, 1, 0, "")};
  MapData map;
  ASSERT_TRUE(LoadMapBytes(file.WithCounts().Bytes(), map).ok);
  EXPECT_EQ(map.entities[0]->layer, 0);
  EXPECT_EQ(map.entities[1]->layer, 0);
  EXPECT_EQ(map.entities[2]->layer, 1);
  EXPECT_EQ(map.zones[0].layer, 0);
  EXPECT_EQ(map.zones[1].layer, 1);
}

TEST(MapFile, ZoneCornersAreSwappedIntoOrder) {
  RmpFile file = SmallMap();
  // The first zone has only its x values reversed and the second only its y values, so each axis
  // has to be put in order on its own. Both end as 2, 4, 30, 20.
  file.zones = {ZoneBytes(30, 4, 2, 20, 0, 3, "x"), ZoneBytes(2, 20, 30, 4, 0, 3, "y")};
  MapData map;
  ASSERT_TRUE(LoadMapBytes(file.WithCounts().Bytes(), map).ok);
  for (const MapZone& zone : map.zones) {
    EXPECT_EQ((std::array<int, 4>{zone.x1, zone.y1, zone.x2, zone.y2}),
              (std::array<int, 4>{2, 4, 30, 20}));
  }
}

TEST(MapFile, AnEntityOfAnUnknownKindTakesItsHeaderAndIsNotKept) {
  RmpFile file = SmallMap();
  // Kinds 3 and 0 consist of a header alone here. If the reader took more or fewer bytes for them,
  // the trigger between them and the zones and tileset after them would be read from the wrong
  // place, which the checks below would show.
  file.entities = {EntityHeader(1, 1, 0, 3), TriggerEntityBytes(5, 6, 0, "after"),
                   EntityHeader(1, 1, 0, 0)};
  MapData map;
  ASSERT_TRUE(LoadMapBytes(file.WithCounts().Bytes(), map).ok);
  ASSERT_EQ(map.entities.size(), 1u);
  EXPECT_EQ(Trigger(map, 0).script, "after");
  EXPECT_EQ(map.zones.size(), 1u);
  EXPECT_EQ(map.tileset.GetNumTiles(), 3);
}

TEST(MapFile, APersonKeepsItsFirstFiveScripts) {
  RmpFile file = SmallMap();
  // Scripts 6 and 7 have no slot in the array of five, but their bytes must still be read, or the
  // next entity would start in the middle of them. The person with two scripts gets empty strings
  // in the other three slots.
  file.entities = {PersonEntityBytes(0, 0, 0, "many", "m.rss", {"1", "2", "3", "4", "5", "6", "7"}),
                   PersonEntityBytes(0, 0, 0, "few", "f.rss", {"1", "2"}),
                   TriggerEntityBytes(0, 0, 0, "after")};
  MapData map;
  ASSERT_TRUE(LoadMapBytes(file.WithCounts().Bytes(), map).ok);
  ASSERT_EQ(map.entities.size(), 3u);
  EXPECT_EQ(Person(map, 0).scripts, (std::array<std::string, 5>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Person(map, 1).scripts, (std::array<std::string, 5>{"1", "2", "", "", ""}));
  EXPECT_EQ(Trigger(map, 2).script, "after");
}

TEST(MapFile, LayerSidesOutsideOneTo4096FailWithoutAMessage) {
  // Each pair puts one side just outside the range of 1 to 4096 and leaves the other at 1, so
  // either side alone must cause the refusal.
  const std::pair<int, int> sizes[] = {{0, 1}, {1, 0}, {4097, 1}, {1, 4097}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
    RmpFile file = SmallMap();
    file.layers[1].width = static_cast<uint16_t>(size.first);
    file.layers[1].height = static_cast<uint16_t>(size.second);
    // The tile data matches the changed size, so the load fails because of the size and not
    // because the bytes run out or are left over.
    file.layers[1].tiles.assign(size.first * size.second, 0);
    MapData map;
    const ReadResult read = LoadMapBytes(file.Bytes(), map);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.printed, "");
  }
}

// Height needs no check of its own: equal cell counts and equal widths, when not 0, give equal
// heights. A caller must first undo the differences that saving is expected to make.
void ExpectSameLayer(const MapLayer& a, const MapLayer& b) {
  EXPECT_EQ(a.GetName(), b.GetName());
  EXPECT_EQ(Cells(a), Cells(b));
  EXPECT_EQ(a.GetWidth(), b.GetWidth());
  EXPECT_EQ(a.IsParallax(), b.IsParallax());
  EXPECT_EQ(a.GetParallaxX(), b.GetParallaxX());
  EXPECT_EQ(a.GetParallaxY(), b.GetParallaxY());
  EXPECT_EQ(a.GetScrollingX(), b.GetScrollingX());
  EXPECT_EQ(a.GetScrollingY(), b.GetScrollingY());
  EXPECT_EQ(a.IsVisible(), b.IsVisible());
  EXPECT_EQ(a.IsReflective(), b.IsReflective());
  EXPECT_EQ(a.GetObstructionMap().Segments(), b.GetObstructionMap().Segments());
}

// The map of the small file with a third layer made in memory, on top and parallax.
MapData ChangedMap() {
  MapData map;
  EXPECT_TRUE(LoadMapBytes(SmallMap().Bytes(), map).ok);
  MapLayer top;
  top.SetName("top");
  // A size unlike the 3 x 2 of the other layers shows that each layer is saved with its own sides.
  EXPECT_TRUE(top.Resize(4, 5));
  top.Fill(2);
  top.SetParallax(true);
  top.SetParallaxFactors(0.75f, -3.0f);
  top.GetObstructionMap().AddSegment({1, 2, 3, 4});
  map.layers.push_back(std::move(top));
  // 70000 does not fit in 16 bits, so this cell is one that a saved file cannot give back.
  map.layers[0].SetTile(1, 1, 70000);
  map.startLayer = 1;  // the sky, a parallax layer
  return map;
}

// Saves the changed map, reads it back and compares it part by part. The two expected losses, the
// large tile number and the start layer's parallax, are checked first and then put back by hand,
// so that ExpectSameLayer can compare everything else in those layers.
TEST(MapFile, SavedAndReadAgainKeepsEverythingButTheStartLayersParallax) {
  const MapData original = ChangedMap();
  InMemoryFileSystem files;
  ASSERT_TRUE(original.Save("maps/saved.rmp", files));
  // Saving changes nothing in memory.
  EXPECT_TRUE(original.layers[1].IsParallax());
  EXPECT_EQ(original.layers[0].GetTile(1, 1), 70000);

  const std::string& bytes = files.files["maps/saved.rmp"];
  // The count is stored low byte first: 9 | 0 << 8 gives 9. All nine strings are written, even the
  // empty ones.
  EXPECT_EQ(bytes[17] | bytes[18] << 8, 9);  // string count
  MapData copy;
  ASSERT_TRUE(LoadMapBytes(bytes, copy).ok);
  EXPECT_EQ(copy.startX, original.startX);
  EXPECT_EQ(copy.startY, original.startY);
  EXPECT_EQ(copy.startLayer, 1);
  EXPECT_EQ(copy.startDirection, original.startDirection);
  EXPECT_EQ(copy.repeating, original.repeating);
  EXPECT_EQ(copy.music, original.music);
  EXPECT_EQ(copy.entryScript, original.entryScript);
  EXPECT_EQ(copy.exitScript, original.exitScript);
  EXPECT_EQ(copy.edgeScripts, original.edgeScripts);
  ASSERT_EQ(copy.layers.size(), 3u);
  // Only the low 16 bits are stored: 70000 - 65536 = 4464.
  EXPECT_EQ(copy.layers[0].GetTile(1, 1), 70000 & 0xffff);
  copy.layers[0].SetTile(1, 1, 70000);
  ExpectSameLayer(copy.layers[0], original.layers[0]);
  EXPECT_FALSE(copy.layers[1].IsParallax());
  copy.layers[1].SetParallax(true);
  ExpectSameLayer(copy.layers[1], original.layers[1]);
  ExpectSameLayer(copy.layers[2], original.layers[2]);  // parallax kept: not the start layer
  ASSERT_EQ(copy.entities.size(), 2u);
  EXPECT_EQ(Person(copy, 0).scripts, Person(original, 0).scripts);
  EXPECT_EQ(Person(copy, 0).spriteset, "guard.rss");
  EXPECT_EQ(Person(copy, 0).layer, 1);
  EXPECT_EQ(Trigger(copy, 1).script, "trigger()");
  EXPECT_EQ(Trigger(copy, 1).x, 32);
  ASSERT_EQ(copy.zones.size(), 1u);
  EXPECT_EQ(copy.zones[0].x2, 30);
  EXPECT_EQ(copy.zones[0].reactivationSteps, 8);
  EXPECT_EQ(copy.zones[0].script, "zone()");
  ASSERT_EQ(copy.tileset.GetNumTiles(), 3);
  for (int i = 0; i < 3; ++i) {
    ExpectSameTile(copy.tileset.GetTile(i), original.tileset.GetTile(i));
  }

  // The third string is written empty, and a second save gives the same bytes.
  MapData dropped;
  // This map has already lost what the file cannot hold, so saving it again has nothing more to
  // drop and the bytes must be equal.
  ASSERT_TRUE(LoadMapBytes(bytes, dropped).ok);
  InMemoryFileSystem again;
  ASSERT_TRUE(dropped.Save("maps/again.rmp", again));
  EXPECT_EQ(again.files["maps/again.rmp"], bytes);
  // The length of 15 is given because the text contains zero bytes: 2 for the first length, 9 for
  // the name, 2 for the empty string's length and 2 for the next length. "entry()" is a separate
  // literal because a hex escape takes every hex digit after it, and \x00e would become one
  // character.
  EXPECT_NE(bytes.find(std::string("\x09\x00theme.ogg\x00\x00\x07\x00", 15) + "entry()"),
            std::string::npos);
}

TEST(MapFile, AMapWithATilesetFileIsSavedWithoutTheTileset) {
  MapData map = ChangedMap();
  // The name avoids ".rts", so a hit in the search below could not come from the name itself.
  map.tilesetFile = "outside.tiles";
  InMemoryFileSystem files;
  ASSERT_TRUE(map.Save("maps/saved.rmp", files));
  EXPECT_EQ(files.files["maps/saved.rmp"].find(".rts"), std::string::npos);
  MapData copy;
  // LoadMapBytes loads the map as "maps/test.rmp", so the tileset has to lie in "maps" to be
  // found.
  files.files["maps/outside.tiles"] = SmallTileset().Bytes();
  ASSERT_TRUE(LoadMapBytes(files.files["maps/saved.rmp"], copy, files).ok);
  EXPECT_EQ(copy.tilesetFile, "outside.tiles");
  EXPECT_EQ(copy.tileset.GetNumTiles(), 3);
}

TEST(MapFile, AMissingTilesetFileLeavesTheMapWithoutTiles) {
  RmpFile file = SmallMap();
  file.strings[0] = "missing.rts";
  file.tileset.clear();
  MapData map;
  // The map starts with three tiles, so a count of 0 after the second load proves that the old
  // tiles were removed. The load itself still succeeds and prints nothing.
  ASSERT_TRUE(LoadMapBytes(SmallMap().Bytes(), map).ok);
  const ReadResult read = LoadMapBytes(file.Bytes(), map);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.printed, "");
  EXPECT_EQ(map.tileset.GetNumTiles(), 0);
  EXPECT_EQ(map.layers.size(), 2u);
}

TEST(MapFile, ExternalTilesetPaths) {
  struct Case {
    std::string map;
    std::string tileset;
    std::string path;
  };
  // The folder ends at the last slash or backslash, whichever comes later, and its separators are
  // kept as written. A map path without either leaves the tileset's name alone. The length limit
  // counts the two inputs, not the result: 5 + 8179 + 7 = 8191 is joined although "maps/inn.rts"
  // is short, and one byte more gives back the bare tileset name.
  const Case cases[] = {
      {"maps/town/inn.rmp", "inn.rts", "maps/town/inn.rts"},
      {"maps\\town\\inn.rmp", "inn.rts", "maps\\town\\inn.rts"},
      {"maps\\town/inn.rmp", "sub/inn.rts", "maps\\town/sub/inn.rts"},
      {"inn.rmp", "inn.rts", "inn.rts"},
      {"", "inn.rts", "inn.rts"},
      {"maps/", "inn.rts", "maps/inn.rts"},
      // Together 8191 bytes are joined; 8192 are not.
      {"maps/" + std::string(8179, 'a'), "inn.rts", "maps/inn.rts"},
      {"maps/" + std::string(8180, 'a'), "inn.rts", "inn.rts"},
  };
  for (const Case& c : cases) {
    // The long paths are cut to 20 characters to keep a failure message readable.
    SCOPED_TRACE(c.map.substr(0, 20));
    EXPECT_EQ(ExternalTilesetPath(c.map, c.tileset), c.path);
  }
}

// A small map that names "inn.rts" and carries no tileset of its own. The string is replaced, not
// added, so the counts still hold.
std::string InnMap() {
  RmpFile file = SmallMap();
  file.strings[0] = "inn.rts";
  file.tileset.clear();
  return file.Bytes();
}

// Has one tile where SmallTileset has three, so GetNumTiles shows which of the two was loaded.
RtsFile OneTileTileset() {
  RtsFile decoy;
  RtsTile tile;
  tile.pixels = TilePixels(2, 2, 9);
  decoy.tiles = {tile};
  return decoy.WithCounts();
}

TEST(MapFile, FindsItsTilesetFileNextToTheMapInMemory) {
  InMemoryFileSystem files;
  // The same name lies in three folders, and only the one next to the town map has three tiles.
  // The same MapData is loaded each time, so every load must also replace the tileset of the load
  // before.
  files.files["maps/town/inn.rts"] = SmallTileset().Bytes();
  files.files["inn.rts"] = OneTileTileset().Bytes();
  files.files["maps/inn.rts"] = OneTileTileset().Bytes();
  MapData map;
  ASSERT_TRUE(LoadMapBytes(InnMap(), map, files).ok);  // read as "maps/test.rmp": one tile
  EXPECT_EQ(map.tileset.GetNumTiles(), 1);
  files.files["maps/town/inn.rmp"] = InnMap();
  ASSERT_TRUE(map.Load("maps/town/inn.rmp", files));
  EXPECT_EQ(map.tileset.GetNumTiles(), 3);
  files.files["inn.rmp"] = InnMap();
  ASSERT_TRUE(map.Load("inn.rmp", files));
  EXPECT_EQ(map.tileset.GetNumTiles(), 1);
}

TEST(MapFile, FindsItsTilesetFileNextToTheMapOnTheHost) {
  TempFolder folder;
  WriteHostFile(folder.Path("maps/town/inn.rmp"), InnMap());
  WriteHostFile(folder.Path("maps/town/inn.rts"), SmallTileset().Bytes());
  WriteHostFile(folder.Path("inn.rts"), OneTileTileset().Bytes());
  // The relative paths below start from this folder, and its root holds the one-tile "inn.rts". A
  // tileset name resolved against the current directory instead of the map's folder would give 1
  // tile, not 3.
  CurrentDirectory inFolder(folder.Root());
  MapData map;
  ASSERT_TRUE(map.Load("maps/town/inn.rmp", HostFileSystem()));
  EXPECT_EQ(map.tileset.GetNumTiles(), 3);
  EXPECT_EQ(map.tileset.GetTile(0).GetName(), "water");
  // The copy goes into the same folder because it stores only the tileset's name and must find
  // "inn.rts" beside it.
  ASSERT_TRUE(map.Save("maps/town/copy.rmp", HostFileSystem()));
  MapData copy;
  ASSERT_TRUE(copy.Load("maps/town/copy.rmp", HostFileSystem()));
  EXPECT_EQ(copy.tileset.GetNumTiles(), 3);
  InMemoryFileSystem memory;
  ASSERT_TRUE(map.Save("copy.rmp", memory));
  // The bytes may depend neither on the file system nor on the path a map is saved under.
  EXPECT_EQ(ReadHostFile(folder.Path("maps/town/copy.rmp")), memory.files["copy.rmp"]);
}

TEST(MapFile, AMapThatDoesNotOpenIsReported) {
  InMemoryFileSystem files;
  MapData map;
  // Capturing has to start before Load, since the message is printed during the call.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(map.Load("maps/none.rmp", files));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open map file: maps/none.rmp\n");
}

TEST(MapFile, AMapTheFormatCannotHoldIsNotWrittenAtAll) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(MapData&);
  };
  // The counts, lengths and the layer width go one past their limit: 255 layers, 4096 cells, 65535
  // entities, zones or bytes in a string. The changes rely on ChangedMap having three layers, a
  // person at entity 0, a trigger at entity 1 and one zone. Several touch the last element, such
  // as scripts[4], so a check that stops early is noticed.
  const Case cases[] = {
      {"256 layers", [](MapData& m) { m.layers.resize(256, m.layers[0]); }},
      {"an empty layer", [](MapData& m) { m.layers.emplace_back(); }},
      {"a layer 4097 wide", [](MapData& m) { m.layers[0].Resize(4097, 1); }},
      {"65,536 entities",
       [](MapData& m) {
         while (m.entities.size() < 65536) m.entities.push_back(std::make_unique<TriggerEntity>());
       }},
      {"65,536 zones", [](MapData& m) { m.zones.resize(65536); }},
      {"long music", [](MapData& m) { m.music.assign(65536, 'm'); }},
      {"long edge script", [](MapData& m) { m.edgeScripts[EDGE_WEST].assign(65536, 'w'); }},
      {"long layer name", [](MapData& m) { m.layers[2].SetName(std::string(65536, 'n')); }},
      {"long person script",
       [](MapData& m) { static_cast<PersonEntity&>(*m.entities[0]).scripts[4].assign(65536, 's'); }},
      {"long trigger script",
       [](MapData& m) { static_cast<TriggerEntity&>(*m.entities[1]).script.assign(65536, 't'); }},
      {"long zone script", [](MapData& m) { m.zones[0].script.assign(65536, 'z'); }},
      {"an embedded tileset without tiles", [](MapData& m) { m.tileset.ClearTiles(); }},
      {"an embedded tileset with a long name",
       [](MapData& m) { m.tileset.GetTile(1).SetName(std::string(65536, 'x')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapData map = ChangedMap();
    c.change(map);
    InMemoryFileSystem files;
    // Opening a file for writing empties it, so the old content only survives if the map is
    // checked in full before the file is opened. The count of 0 opens confirms that order.
    files.files["maps/kept.rmp"] = "old content";
    EXPECT_FALSE(map.Save("maps/kept.rmp", files));
    EXPECT_EQ(files.opensForWriting, 0);
    EXPECT_EQ(files.files["maps/kept.rmp"], "old content");
  }
  // The limits themselves are written, and an external tileset is not asked for tiles.
  MapData largest = ChangedMap();
  // 255 layers and 65535 zones are each one below the counts refused above.
  largest.layers.resize(255, largest.layers[0]);
  largest.zones.resize(65535);
  largest.tilesetFile = "elsewhere.rts";
  largest.tileset.ClearTiles();
  InMemoryFileSystem files;
  EXPECT_TRUE(largest.Save("maps/largest.rmp", files));
}

TEST(MapFile, AFailedWriteFails) {
  const MapData map = ChangedMap();
  InMemoryFileSystem files;
  // The file takes its first 1000 bytes and refuses the rest, so Save must notice a short write.
  // This needs a saved map longer than 1000 bytes.
  files.writeLimit = 1000;
  EXPECT_FALSE(map.Save("maps/full.rmp", files));
  // Now Open returns null, so the failure comes before any byte is written.
  files.readOnly = true;
  EXPECT_FALSE(map.Save("maps/locked.rmp", files));
}

}  // namespace
