// Writing the map layout, the reader's mirror. The whole file is built in memory first, so
// a map the format cannot hold writes nothing.
#include "map/format_io.h"
#include "map/map_data.h"

namespace {

constexpr size_t kHeaderSize = 256;
constexpr int kMaxLayerSide = 4096;
constexpr uint16_t kStringCount = 9;

// Tells whether the sizes fit the fields WriteLayer narrows them to. With both sides in 1..4096 a
// layer has at most 16,777,216 cells, and an empty layer is refused.
bool IsStorable(const MapLayer& layer) {
  return layer.GetWidth() >= 1 && layer.GetWidth() <= kMaxLayerSide && layer.GetHeight() >= 1 &&
         layer.GetHeight() <= kMaxLayerSide &&
         uint64_t(layer.GetObstructionMap().GetNumSegments()) <= kMaxU32;
}

// Relies on WriteTo having checked the layer, entity and zone counts, so narrowing them here loses
// nothing.
void WriteHeader(ByteWriter& out, const MapData& map) {
  out.Text(".rmp");
  out.U16(1);
  out.U8(0);  // type
  out.U8(static_cast<uint8_t>(map.layers.size()));
  out.U8(0);
  out.U16(static_cast<uint16_t>(map.entities.size()));
  out.U16(static_cast<uint16_t>(map.startX));
  out.U16(static_cast<uint16_t>(map.startY));
  out.U8(static_cast<uint8_t>(map.startLayer));
  out.U8(static_cast<uint8_t>(map.startDirection));
  out.U16(kStringCount);
  out.U16(static_cast<uint16_t>(map.zones.size()));
  out.U8(map.repeating ? 1 : 0);
  // The fields above take 4 + 2 + 1 + 1 + 1 + 2 + 2 + 2 + 1 + 1 + 2 + 2 + 1 = 22 bytes, so 234
  // zeros fill the header up to 256. A field added above must take its bytes from this gap.
  out.Zeros(kHeaderSize - 22);
}

bool WriteStrings(ByteWriter& out, const MapData& map) {
  // The strings carry no tags, so their order here is their meaning in the file. The null entry
  // keeps the later ones in their places.
  const std::string* const strings[kStringCount] = {&map.tilesetFile,
                                                    &map.music,
                                                    nullptr,  // the third string is always empty
                                                    &map.entryScript,
                                                    &map.exitScript,
                                                    &map.edgeScripts[EDGE_NORTH],
                                                    &map.edgeScripts[EDGE_EAST],
                                                    &map.edgeScripts[EDGE_SOUTH],
                                                    &map.edgeScripts[EDGE_WEST]};
  for (const std::string* text : strings) {
    if (!WriteString(out, text ? *text : std::string())) {
      return false;
    }
  }
  return true;
}

// The start layer is stored as not parallax.
bool WriteLayer(ByteWriter& out, const MapLayer& layer, bool isStartLayer) {
  // Checked before the layer's first byte goes out; the narrowing casts of its sizes and segment
  // count below depend on it.
  if (!IsStorable(layer)) {
    return false;
  }
  const ObstructionMap& obstruction = layer.GetObstructionMap();
  out.U16(static_cast<uint16_t>(layer.GetWidth()));
  out.U16(static_cast<uint16_t>(layer.GetHeight()));
  // Bit 0 marks a hidden layer and bit 1 a parallax one: a hidden parallax layer gives 3, but only
  // 1 when it is the start layer.
  out.U16((layer.IsVisible() ? 0 : 1) | (layer.IsParallax() && !isStartLayer ? 2 : 0));
  out.F32(layer.GetParallaxX());
  out.F32(layer.GetParallaxY());
  out.F32(layer.GetScrollingX());
  out.F32(layer.GetScrollingY());
  // The segment count stands here, ahead of the name and cells, while the segments themselves come
  // last.
  out.U32(static_cast<uint32_t>(obstruction.GetNumSegments()));
  out.U8(layer.IsReflective() ? 1 : 0);
  out.Zeros(3);
  if (!WriteString(out, layer.GetName())) {
    return false;
  }
  // Cells are stored as their low 16 bits.
  const size_t cells = size_t(layer.GetWidth()) * size_t(layer.GetHeight());
  const int* tiles = layer.GetTiles();
  for (size_t i = 0; i < cells; ++i) {
    out.U16(static_cast<uint16_t>(tiles[i]));
  }
  for (const ObstructionSegment& segment : obstruction.Segments()) {
    out.I32(segment.x1);
    out.I32(segment.y1);
    out.I32(segment.x2);
    out.I32(segment.y2);
  }
  return true;
}

// Writes the 16 bytes that every entity starts with: four 16-bit fields and 8 zeros. The kind is
// stored as its enumerator's number, so renumbering the enumerators would change the file layout.
void WriteEntityHeader(ByteWriter& out, const MapEntity& entity) {
  out.U16(static_cast<uint16_t>(entity.x));
  out.U16(static_cast<uint16_t>(entity.y));
  out.U16(static_cast<uint16_t>(entity.layer));
  out.U16(static_cast<uint16_t>(entity.GetKind()));
  out.Zeros(8);
}

bool WritePersonEntity(ByteWriter& out, const PersonEntity& person) {
  if (!WriteString(out, person.name) || !WriteString(out, person.spriteset)) {
    return false;
  }
  // The scripts are preceded by their count because, unlike the header's strings, their number
  // varies by person.
  out.U16(static_cast<uint16_t>(person.scripts.size()));
  for (const std::string& script : person.scripts) {
    if (!WriteString(out, script)) {
      return false;
    }
  }
  out.Zeros(16);
  return true;
}

bool WriteEntity(ByteWriter& out, const MapEntity& entity) {
  WriteEntityHeader(out, entity);
  // The casts rest on GetKind agreeing with the object's real class.
  switch (entity.GetKind()) {
    case MapEntity::Kind::Person:
      return WritePersonEntity(out, static_cast<const PersonEntity&>(entity));
    case MapEntity::Kind::Trigger:
      return WriteString(out, static_cast<const TriggerEntity&>(entity).script);
  }
  // Reached only for a kind without a case above; failing here keeps an entity header without a
  // body from passing as a finished map.
  return false;
}

// Six 16-bit fields and 4 zeros make 16 bytes, followed by the script, whose result decides the
// zone's.
bool WriteZone(ByteWriter& out, const MapZone& zone) {
  out.U16(static_cast<uint16_t>(zone.x1));
  out.U16(static_cast<uint16_t>(zone.y1));
  out.U16(static_cast<uint16_t>(zone.x2));
  out.U16(static_cast<uint16_t>(zone.y2));
  out.U16(static_cast<uint16_t>(zone.layer));
  out.U16(static_cast<uint16_t>(zone.reactivationSteps));
  out.Zeros(4);
  return WriteString(out, zone.script);
}

}  // namespace

// Sections follow in a fixed order: header, strings, layers, entities, zones, then the tileset if
// it is embedded. On false, `out` may already hold part of the map, so the caller must discard it.
bool MapData::WriteTo(ByteWriter& out) const {
  // Must come before the header, which stores the layer count in 8 bits and the other two in 16.
  if (layers.size() > kMaxU8 || entities.size() > kMaxU16 || zones.size() > kMaxU16) {
    return false;
  }
  WriteHeader(out, *this);
  if (!WriteStrings(out, *this)) {
    return false;
  }
  for (size_t i = 0; i < layers.size(); ++i) {
    if (!WriteLayer(out, layers[i], int(i) == startLayer)) {
      return false;
    }
  }
  for (const std::unique_ptr<MapEntity>& entity : entities) {
    if (!WriteEntity(out, *entity)) {
      return false;
    }
  }
  for (const MapZone& zone : zones) {
    if (!WriteZone(out, zone)) {
      return false;
    }
  }
  // A map that names a tileset file ends after its zones; otherwise the tileset itself is
  // appended, and its result is the result of the whole write.
  return !tilesetFile.empty() || tileset.WriteTo(out);
}

bool MapData::Save(const std::string& path, IFileSystem& fileSystem) const {
  ByteWriter out;
  return WriteTo(out) && WriteFileBytes(path, fileSystem, out.Data());
}
