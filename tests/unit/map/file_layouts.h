/*
 * Plain structs hold the fields and lists of a tileset or a map, and Bytes() turns each into the
 * byte string a reader is given. Texts, entities and zones are built by helpers as ready-made byte
 * strings, which RmpFile only joins. Nothing is checked on the way, so a count or a size can be
 * set against the data it describes. SmallTileset() and SmallMap() return consistent samples by
 * value; a test that alters a list in one has to call WithCounts() again to keep the file
 * well-formed.
 */
#pragma once
// Map and tileset files written field by field from the file layouts, without the engine's
// writers, so that tests can describe well-formed and damaged files alike. Counts are
// written as the test gives them: a test that wants them to match the lists calls
// WithCounts().
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/byte_reader.h"

// The length goes in front as 16 bits and no terminator follows. A text above 65535 bytes would
// have its length cut to the low 16 bits while all its bytes are still written.
inline std::string LayoutString(const std::string& text) {
  ByteWriter out;
  out.U16(static_cast<uint16_t>(text.size()));
  out.Text(text);
  return out.Take();
}

// width x height RGBA pixels that differ from tile to tile and pixel to pixel.
inline std::string TilePixels(int width, int height, int seed) {
  // With seed 1, pixel 2 becomes the bytes 42, 6, 254 and 128. Values above 255 wrap in the cast.
  // Alpha alternates between 128 and 255, so both half-transparent and opaque pixels occur.
  std::string bytes;
  for (int i = 0; i < width * height; ++i) {
    bytes += static_cast<char>(seed * 40 + i);
    bytes += static_cast<char>(i * 3);
    bytes += static_cast<char>(255 - seed);
    bytes += static_cast<char>(i % 2 ? 255 : 128);
  }
  return bytes;
}

struct RtsTile {
  std::string pixels;
  uint8_t animated = 0;
  uint16_t nextTile = 0;
  uint16_t delay = 0;
  // Selects what obstructionData holds: 2 for segments, 1 for a pixel mask, 0 for nothing.
  uint8_t obstructionType = 2;
  uint16_t segmentCount = 0;
  std::string name;
  uint8_t editorFlag = 0;
  std::string obstructionData;  // written after the name, as it stands

  // Sets type, count and data in one step so that they agree; a test can still overwrite
  // segmentCount afterwards to make a false claim. Each segment takes four 16-bit values, 8 bytes,
  // and earlier obstruction data is replaced.
  RtsTile& WithSegments(const std::vector<std::array<uint16_t, 4>>& segments) {
    ByteWriter out;
    for (const auto& segment : segments) {
      for (uint16_t value : segment) out.U16(value);
    }
    obstructionType = 2;
    segmentCount = static_cast<uint16_t>(segments.size());
    obstructionData = out.Take();
    return *this;
  }
};

struct RtsFile {
  std::string signature = ".rts";
  uint16_t version = 1;
  uint16_t tileCount = 0;
  uint16_t tileWidth = 2;
  uint16_t tileHeight = 2;
  uint16_t bitsPerPixel = 32;
  uint8_t hasObstruction = 1;
  std::vector<RtsTile> tiles;

  RtsFile& WithCounts() {
    tileCount = static_cast<uint16_t>(tiles.size());
    return *this;
  }

  // The fixed header is 256 bytes: 16 bytes of fields and 240 zeros. The pixels of all tiles
  // follow in one run and only then the tile descriptions, hence the two passes over the list.
  std::string Bytes() const {
    ByteWriter out;
    out.Text(signature);
    out.U16(version);
    out.U16(tileCount);
    out.U16(tileWidth);
    out.U16(tileHeight);
    out.U16(bitsPerPixel);
    out.U8(0x5a);  // compression: ignored
    out.U8(hasObstruction);
    out.Zeros(240);
    for (const RtsTile& tile : tiles) out.Text(tile.pixels);
    // Each description has a fixed part of 32 bytes, followed by the name and the obstruction
    // data. The name's length is already in the fixed part, so the name is written without a
    // LayoutString() prefix.
    for (const RtsTile& tile : tiles) {
      out.U8(0x77);  // reserved: ignored
      out.U8(tile.animated);
      out.U16(tile.nextTile);
      out.U16(tile.delay);
      out.U8(0x77);
      out.U8(tile.obstructionType);
      out.U16(tile.segmentCount);
      out.U16(static_cast<uint16_t>(tile.name.size()));
      out.U8(tile.editorFlag);
      out.Zeros(19);
      out.Text(tile.name);
      out.Text(tile.obstructionData);
    }
    return out.Take();
  }
};

// Three tiles of 2 x 2: an animated one with two segments and a name, one with a pixel mask,
// and one without obstruction data.
inline RtsFile SmallTileset() {
  RtsFile file;
  RtsTile first;
  first.pixels = TilePixels(2, 2, 0);
  first.animated = 1;
  first.nextTile = 1;
  first.delay = 7;
  first.name = "water";
  first.editorFlag = 1;
  first.WithSegments({{0, 0, 1, 0}, {1, 0, 1, 1}});
  RtsTile second;
  second.pixels = TilePixels(2, 2, 1);
  second.obstructionType = 1;
  second.obstructionData = std::string(4, '\x01');
  RtsTile third;
  third.pixels = TilePixels(2, 2, 2);
  third.obstructionType = 0;
  third.segmentCount = 9;  // no data follows for this type
  file.tiles = {first, second, third};
  return file.WithCounts();
}

struct RmpLayer {
  uint16_t width = 1;
  uint16_t height = 1;
  uint16_t flags = 0;
  float parallaxX = 1.0f;
  float parallaxY = 1.0f;
  float scrollingX = 0.0f;
  float scrollingY = 0.0f;
  uint32_t segmentCount = 0;
  uint8_t reflective = 0;
  std::string name;
  std::vector<uint16_t> tiles;  // written as they stand, whatever the size says
  std::vector<std::array<int32_t, 4>> segments;

  // Covers the segments alone: width and height stay as set, and a well-formed layer needs width x
  // height cells in tiles. RmpFile::WithCounts() does not call this.
  RmpLayer& WithCounts() {
    segmentCount = static_cast<uint32_t>(segments.size());
    return *this;
  }

  // The fixed part is 30 bytes, then come the name, the cells and the segments. Segment values are
  // signed 32-bit here, against unsigned 16-bit in a tileset.
  std::string Bytes() const {
    ByteWriter out;
    out.U16(width);
    out.U16(height);
    out.U16(flags);
    out.F32(parallaxX);
    out.F32(parallaxY);
    out.F32(scrollingX);
    out.F32(scrollingY);
    out.U32(segmentCount);
    out.U8(reflective);
    out.Zeros(3);
    out.Text(LayoutString(name));
    for (uint16_t tile : tiles) out.U16(tile);
    for (const auto& segment : segments) {
      for (int32_t value : segment) out.I32(value);
    }
    return out.Take();
  }
};

// The 16 bytes in front of an entity's own data. Kind 1 is a person and kind 2 a trigger, as the
// two functions below write them.
inline std::string EntityHeader(uint16_t x, uint16_t y, uint16_t layer, uint16_t kind) {
  ByteWriter out;
  out.U16(x);
  out.U16(y);
  out.U16(layer);
  out.U16(kind);
  out.Zeros(8);
  return out.Take();
}

inline std::string PersonEntityBytes(uint16_t x, uint16_t y, uint16_t layer,
                                     const std::string& name, const std::string& spriteset,
                                     const std::vector<std::string>& scripts) {
  ByteWriter out;
  out.Text(EntityHeader(x, y, layer, 1));
  out.Text(LayoutString(name));
  out.Text(LayoutString(spriteset));
  out.U16(static_cast<uint16_t>(scripts.size()));
  for (const std::string& script : scripts) out.Text(LayoutString(script));
  out.Zeros(16);
  return out.Take();
}

inline std::string TriggerEntityBytes(uint16_t x, uint16_t y, uint16_t layer,
                                      const std::string& script) {
  return EntityHeader(x, y, layer, 2) + LayoutString(script);
}

inline std::string ZoneBytes(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t layer,
                             uint16_t steps, const std::string& script) {
  ByteWriter out;
  for (uint16_t value : {x1, y1, x2, y2, layer, steps}) out.U16(value);
  out.Zeros(4);
  out.Text(LayoutString(script));
  return out.Take();
}

struct RmpFile {
  std::string signature = ".rmp";
  uint16_t version = 1;
  uint8_t layerCount = 0;
  uint16_t entityCount = 0;
  uint16_t startX = 0;
  uint16_t startY = 0;
  uint8_t startLayer = 0;
  uint8_t startDirection = 0;
  uint16_t stringCount = 9;
  uint16_t zoneCount = 0;
  uint8_t repeating = 0;
  std::vector<std::string> strings = std::vector<std::string>(9);
  std::vector<RmpLayer> layers;
  std::vector<std::string> entities;  // from EntityHeader, PersonEntityBytes, ...
  std::vector<std::string> zones;     // from ZoneBytes
  std::string tileset;                // embedded tileset bytes, when strings[0] is empty

  // Counts the lists of the map only; the layers and the tileset bytes need their own counts set
  // before. The layer count has one byte, so 256 layers would be written as 0.
  RmpFile& WithCounts() {
    layerCount = static_cast<uint8_t>(layers.size());
    entityCount = static_cast<uint16_t>(entities.size());
    zoneCount = static_cast<uint16_t>(zones.size());
    stringCount = static_cast<uint16_t>(strings.size());
    return *this;
  }

  // The header is again 256 bytes, 22 of fields and 234 zeros. The order of the sections is part
  // of the layout. An embedded tileset comes last, so cutting the end of the result damages the
  // tileset first.
  std::string Bytes() const {
    ByteWriter out;
    out.Text(signature);
    out.U16(version);
    out.U8(0x33);  // type: ignored
    out.U8(layerCount);
    out.U8(0);
    out.U16(entityCount);
    out.U16(startX);
    out.U16(startY);
    out.U8(startLayer);
    out.U8(startDirection);
    out.U16(stringCount);
    out.U16(zoneCount);
    out.U8(repeating);
    out.Zeros(234);
    for (const std::string& text : strings) out.Text(LayoutString(text));
    for (const RmpLayer& layer : layers) out.Text(layer.Bytes());
    for (const std::string& entity : entities) out.Text(entity);
    for (const std::string& zone : zones) out.Text(zone);
    out.Text(tileset);
    return out.Take();
  }
};

// A 3 x 2 layer with distinct cells.
inline RmpLayer SmallLayer(const std::string& name, uint16_t flags, uint16_t firstTile) {
  RmpLayer layer;
  layer.width = 3;
  layer.height = 2;
  layer.flags = flags;
  layer.name = name;
  // The remainder keeps the cells within the three tiles of SmallTileset(). With firstTile 1 they
  // are 1, 2, 0, 1, 2, 0.
  for (uint16_t i = 0; i < 6; ++i) layer.tiles.push_back(static_cast<uint16_t>((firstTile + i) % 3));
  return layer;
}

// Two layers, a person, a trigger, a zone and the small tileset embedded.
inline RmpFile SmallMap() {
  RmpFile file;
  file.startX = 24;
  file.startY = 40;
  file.startLayer = 1;
  file.startDirection = 3;
  file.repeating = 1;
  file.strings = {"", "theme.ogg", "dropped", "entry()", "exit()", "north()", "east()", "south()",
                  "west()"};
  RmpLayer ground = SmallLayer("ground", 0, 0);
  ground.parallaxX = 0.5f;
  ground.parallaxY = 2.0f;
  ground.scrollingX = -1.5f;
  ground.scrollingY = 0.25f;
  ground.reflective = 1;
  // Values below zero and beyond 16 bits show whether the coordinates are read as signed 32-bit
  // numbers.
  ground.segments = {{0, 0, 48, 0}, {-5, 7, 70000, -70000}};
  ground.WithCounts();
  file.layers = {ground, SmallLayer("sky", 1 | 2 | 4, 1)};
  file.entities = {PersonEntityBytes(8, 16, 1, "guard", "guard.rss",
                                     {"create()", "destroy()", "touch()", "talk()", "generate()"}),
                   TriggerEntityBytes(32, 0, 0, "trigger()")};
  file.zones = {ZoneBytes(2, 4, 30, 20, 1, 8, "zone()")};
  file.tileset = SmallTileset().Bytes();
  return file.WithCounts();
}
