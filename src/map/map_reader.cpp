// Reading the map layout: a 256-byte header, the strings, the layers, the entities, the
// zones and, when no tileset file is named, the tileset.
#include <cstdio>
#include <cstring>
#include <utility>

#include "map/format_io.h"
#include "map/map_data.h"

namespace {

// The header is taken as one block of this size, so the strings start at byte 256 however few of
// its fields are used.
constexpr size_t kHeaderSize = 256;
constexpr size_t kLayerHeaderSize = 30;
constexpr size_t kEntityHeaderSize = 16;
constexpr size_t kZoneHeaderSize = 16;
constexpr size_t kLayerSegmentSize = 16;
constexpr size_t kPersonReservedSize = 16;
constexpr int kMaxLayerSide = 4096;
constexpr size_t kMaxPathLength = 8192;
// The least a record takes in the file, header and empty strings included.
constexpr size_t kMinLayerSize = kLayerHeaderSize + 2 + 2;
// At 18 bytes a zone, a count of 100 is refused at once when fewer than 1800 bytes remain.
constexpr size_t kMinZoneSize = kZoneHeaderSize + 2;

// Filled field by field and never overlaid on the file's bytes, so the compiler's padding does not
// matter.
struct MapHeader {
  char signature[4];
  uint16_t version;
  uint8_t layerCount;
  uint16_t entityCount;
  uint16_t startX;
  uint16_t startY;
  uint8_t startLayer;
  uint8_t startDirection;
  uint16_t stringCount;
  uint16_t zoneCount;
  bool repeating;
};

// The reads must follow the file's order, skips included, as each one moves the position for the
// next. They use 22 of the 256 bytes. The reader is passed by value, so the caller's position does
// not move.
MapHeader ParseHeader(ByteReader header) {
  MapHeader fields;
  header.Bytes(fields.signature, sizeof fields.signature);
  fields.version = header.U16();
  header.Skip(1);  // type
  fields.layerCount = header.U8();
  header.Skip(1);
  fields.entityCount = header.U16();
  fields.startX = header.U16();
  fields.startY = header.U16();
  fields.startLayer = header.U8();
  fields.startDirection = header.U8();
  fields.stringCount = header.U16();
  fields.zoneCount = header.U16();
  fields.repeating = header.U8() != 0;
  return fields;
}

// Prints the diagnostic for a header that cannot be read on; true when it can.
bool CheckHeader(const MapHeader& header) {
  if (std::memcmp(header.signature, ".rmp", 4) != 0) {
    std::printf("Invalid signature in map header...\n");
    return false;
  }
  if (header.version != 1) {
    std::printf("Invalid version in map header... [%d]\n", header.version);
    return false;
  }
  // The counts match the groups in ReadStrings: 3 ends at the dropped string, 5 adds the entry and
  // exit scripts, 9 adds the four edge scripts.
  if (header.stringCount != 3 && header.stringCount != 5 && header.stringCount != 9) {
    std::printf("Invalid num_strings in map header... [%d]\n", header.stringCount);
    return false;
  }
  return true;
}

// The strings a smaller count leaves out become empty.
bool ReadStrings(ByteReader& in, int count, MapData& map) {
  std::string dropped;
  // In file order. The third string has no use here but must be read to reach the fourth.
  std::string* const targets[] = {&map.tilesetFile,
                                  &map.music,
                                  &dropped,
                                  &map.entryScript,
                                  &map.exitScript,
                                  &map.edgeScripts[EDGE_NORTH],
                                  &map.edgeScripts[EDGE_EAST],
                                  &map.edgeScripts[EDGE_SOUTH],
                                  &map.edgeScripts[EDGE_WEST]};
  for (int i = 0; i < 9; ++i) {
    // Cleared even when the file has no such string, so that a map object loaded a second time
    // keeps no script of the previous map.
    targets[i]->clear();
    if (i < count && !ReadString(in, *targets[i])) {
      return false;
    }
  }
  return true;
}

// Zero is refused too, so every layer that loads has at least one cell.
bool IsLayerSide(int side) { return side >= 1 && side <= kMaxLayerSide; }

bool ReadLayerTiles(ByteReader& in, MapLayer& layer, int width, int height) {
  const size_t cells = size_t(width) * size_t(height);
  // The bytes are checked before the grid is allocated, so a short file claiming 4096 x 4096 cells
  // is refused without reserving memory for them.
  if (!in.Holds(cells, 2) || !layer.Resize(width, height) || layer.GetWidth() != width ||
      layer.GetHeight() != height) {
    return false;
  }
  const uint8_t* stored = in.View(cells * 2);
  int* tiles = layer.GetTiles();
  for (size_t i = 0; i < cells; ++i) {
    // Cells are stored low byte first: the bytes 0x34 0x12 give tile 0x1234. Assembling them by
    // hand makes the result independent of the host's byte order.
    tiles[i] = stored[2 * i] | (stored[2 * i + 1] << 8);
  }
  return true;
}

bool ReadLayerSegments(ByteReader& in, uint32_t count, ObstructionMap& obstruction) {
  // The count is a full 32-bit number from the file, so it is held against the remaining bytes
  // before Reserve acts on it.
  if (!in.Holds(count, kLayerSegmentSize)) {
    return false;
  }
  obstruction.Reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const int x1 = in.I32();
    const int y1 = in.I32();
    const int x2 = in.I32();
    const int y2 = in.I32();
    obstruction.AddSegment({x1, y1, x2, y2});
  }
  return true;
}

// Reads one layer in file order: header, name, tiles, segments. The fields use 27 of the header's
// 30 bytes; viewing all 30 first leaves the outer reader at the name whatever is parsed.
bool ReadLayer(ByteReader& in, MapLayer& layer) {
  const uint8_t* headerBytes = in.View(kLayerHeaderSize);
  if (!headerBytes) {
    return false;
  }
  ByteReader header(headerBytes, kLayerHeaderSize);
  const int width = header.U16();
  const int height = header.U16();
  const uint16_t flags = header.U16();
  const float parallaxX = header.F32();
  const float parallaxY = header.F32();
  const float scrollingX = header.F32();
  const float scrollingY = header.F32();
  const uint32_t segmentCount = header.U32();
  const bool reflective = header.U8() != 0;
  std::string name;
  if (!IsLayerSide(width) || !IsLayerSide(height) || !ReadString(in, name)) {
    return false;
  }
  layer.SetName(std::move(name));
  if (!ReadLayerTiles(in, layer, width, height)) {
    return false;
  }
  layer.SetParallaxFactors(parallaxX, parallaxY);
  layer.SetScrolling(scrollingX, scrollingY);
  // Bit 0 hides the layer and bit 1 makes it parallax, so flags of 2 give a visible parallax layer
  // and flags of 1 a hidden ordinary one.
  layer.SetVisible((flags & 1) == 0);
  layer.SetParallax((flags & 2) != 0);
  layer.SetReflective(reflective);
  return ReadLayerSegments(in, segmentCount, layer.GetObstructionMap());
}

// Each layer is built in place inside the map. When one is refused, those before it and the partly
// read one remain, so the map is not usable after a false return.
bool ReadLayers(ByteReader& in, int count, MapData& map) {
  map.layers.clear();
  if (!in.Holds(count, kMinLayerSize)) {
    return false;
  }
  map.layers.reserve(count);
  for (int i = 0; i < count; ++i) {
    map.layers.emplace_back();
    if (!ReadLayer(in, map.layers.back())) {
      return false;
    }
  }
  return true;
}

// The five person scripts; further stored strings are read and dropped.
bool ReadPersonEntity(ByteReader& in, PersonEntity& person) {
  if (!ReadString(in, person.name) || !ReadString(in, person.spriteset)) {
    return false;
  }
  const int scriptCount = in.U16();
  std::string dropped;
  for (int i = 0; i < scriptCount; ++i) {
    const size_t slot = size_t(i);
    // With a count of 7, strings 0 to 4 fill the slots and 5 and 6 are read only to reach the
    // reserved bytes behind them. With a count of 2 the last three slots stay empty.
    if (!ReadString(in, slot < person.scripts.size() ? person.scripts[slot] : dropped)) {
      return false;
    }
  }
  return in.Skip(kPersonReservedSize);
}

// An entity of an unknown kind ends with its header and is not kept.
bool ReadEntity(ByteReader& in, int layerCount, std::vector<std::unique_ptr<MapEntity>>& list) {
  const uint8_t* headerBytes = in.View(kEntityHeaderSize);
  if (!headerBytes) {
    return false;
  }
  ByteReader header(headerBytes, kEntityHeaderSize);
  const int x = header.U16();
  const int y = header.U16();
  const int layer = header.U16();
  const int kind = header.U16();
  std::unique_ptr<MapEntity> entity;
  if (kind == int(MapEntity::Kind::Person)) {
    auto person = std::make_unique<PersonEntity>();
    if (!ReadPersonEntity(in, *person)) {
      return false;
    }
    entity = std::move(person);
  } else if (kind == int(MapEntity::Kind::Trigger)) {
    auto trigger = std::make_unique<TriggerEntity>();
    if (!ReadString(in, trigger->script)) {
      return false;
    }
    entity = std::move(trigger);
  } else {
    return true;
  }
  entity->x = x;
  entity->y = y;
  // A layer the map does not have becomes layer 0: in a map of three layers, 2 is kept and 3 turns
  // into 0. Later code can then index the layers with it.
  entity->layer = layer < layerCount ? layer : 0;
  list.push_back(std::move(entity));
  return true;
}

// Needs the layers to be read already, since their number bounds each entity's layer. The list may
// end up shorter than count, because unknown kinds are not kept.
bool ReadEntities(ByteReader& in, int count, MapData& map) {
  map.entities.clear();
  if (!in.Holds(count, kEntityHeaderSize)) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!ReadEntity(in, static_cast<int>(map.layers.size()), map.entities)) {
      return false;
    }
  }
  return true;
}

bool ReadZone(ByteReader& in, int layerCount, MapZone& zone) {
  const uint8_t* headerBytes = in.View(kZoneHeaderSize);
  if (!headerBytes) {
    return false;
  }
  ByteReader header(headerBytes, kZoneHeaderSize);
  zone.x1 = header.U16();
  zone.y1 = header.U16();
  zone.x2 = header.U16();
  zone.y2 = header.U16();
  const int layer = header.U16();
  zone.layer = layer < layerCount ? layer : 0;
  zone.reactivationSteps = header.U16();
  // Corners may be stored in either order; after the swaps x1 <= x2 and y1 <= y2 hold, so a zone
  // stored from 50 to 10 runs from 10 to 50.
  if (zone.x1 > zone.x2) {
    std::swap(zone.x1, zone.x2);
  }
  if (zone.y1 > zone.y2) {
    std::swap(zone.y1, zone.y2);
  }
  return ReadString(in, zone.script);
}

bool ReadZones(ByteReader& in, int count, MapData& map) {
  map.zones.clear();
  if (!in.Holds(count, kMinZoneSize)) {
    return false;
  }
  map.zones.reserve(count);
  for (int i = 0; i < count; ++i) {
    MapZone zone;
    if (!ReadZone(in, static_cast<int>(map.layers.size()), zone)) {
      return false;
    }
    map.zones.push_back(std::move(zone));
  }
  return true;
}

// A tileset file that does not open leaves the map without tiles; the map engine refuses it.
bool ReadExternalTileset(const std::string& mapPath, IFileSystem& fileSystem, MapData& map) {
  // Cleared before the open, so a missing file cannot leave the tiles of an earlier load in place.
  map.tileset.ClearTiles();
  const std::string path = ExternalTilesetPath(mapPath, map.tilesetFile);
  std::unique_ptr<IFile> file = fileSystem.Open(path.c_str(), FILE_READ);
  return !file || map.tileset.Read(*file);
}

}  // namespace

// The tileset is looked for beside the map: "maps/town.rmp" with "tiles" gives "maps/tiles". A map
// path without a folder, or a combined length of 8192 or more, gives the tileset name alone.
std::string ExternalTilesetPath(const std::string& mapPath, const std::string& tilesetFile) {
  const size_t separator = mapPath.find_last_of("\\/");
  if (separator == std::string::npos || mapPath.size() + tilesetFile.size() >= kMaxPathLength) {
    return tilesetFile;
  }
  return mapPath.substr(0, separator + 1) + tilesetFile;
}

bool MapData::Load(const std::string& path, IFileSystem& fileSystem) {
  std::unique_ptr<IFile> file = fileSystem.Open(path.c_str(), FILE_READ);
  if (!file) {
    std::printf("Could not open map file: %s\n", path.c_str());
    return false;
  }
  // The whole file is held in memory and must outlive the reader; the file itself is closed before
  // a tileset file may be opened.
  const std::string bytes = ReadRestOfFile(*file);
  file.reset();
  ByteReader in(bytes);
  return ReadFrom(in, path, fileSystem);
}

// Fills the map section by section from one shared position, so the order of the calls is the
// file's layout. Layers come before entities and zones, which check their layer numbers against
// them. Fields are assigned as they are read, so a refusal leaves the map partly changed.
bool MapData::ReadFrom(ByteReader& in, const std::string& path, IFileSystem& fileSystem) {
  const uint8_t* headerBytes = in.View(kHeaderSize);
  if (!headerBytes) {
    return false;
  }
  const MapHeader header = ParseHeader(ByteReader(headerBytes, kHeaderSize));
  if (!CheckHeader(header)) {
    return false;
  }
  startX = header.startX;
  startY = header.startY;
  startLayer = header.startLayer;
  startDirection = header.startDirection;
  repeating = header.repeating;
  if (!ReadStrings(in, header.stringCount, *this) || !ReadLayers(in, header.layerCount, *this) ||
      !ReadEntities(in, header.entityCount, *this) || !ReadZones(in, header.zoneCount, *this)) {
    return false;
  }
  // Without a tileset name the tileset is the last section, starting where the zones ended;
  // otherwise whatever follows the zones is ignored.
  if (tilesetFile.empty()) {
    return tileset.ReadFrom(in);
  }
  return ReadExternalTileset(path, fileSystem, *this);
}
