// The tileset layout: a 256-byte header, the pixels of every tile, then a 32-byte
// information block per tile followed by its name and obstruction data.
#include <cstdio>
#include <cstring>

#include "map/format_io.h"
#include "map/tileset.h"

namespace {

// The fields fill only the first 16 bytes; WriteTo pads the others with zeros.
constexpr size_t kHeaderSize = 256;
constexpr size_t kTileInfoSize = 32;
// Bounds a tile's pixels too: 4096 x 4096 at four bytes each is 64 MiB.
constexpr int kMaxTileSide = 4096;
constexpr int kBitsPerPixel = 32;
// A mask stores one byte per pixel and is stepped over when read; segments are the only kind
// WriteTileInfo produces.
constexpr uint8_t kObstructionPixelMask = 1;
constexpr uint8_t kObstructionSegments = 2;
constexpr size_t kSegmentSize = 8;

// The decoded header, not an image of the stored bytes: ParseHeader fills it field by field, so
// padding between the members does not matter.
struct TilesetHeader {
  char signature[4];
  uint16_t version;
  uint16_t tileCount;
  uint16_t tileWidth;
  uint16_t tileHeight;
  uint16_t bitsPerPixel;
  bool hasObstruction;
};

struct TileInfo {
  bool animated;
  uint16_t nextTile;
  uint16_t delay;
  uint8_t obstructionType;
  uint16_t segmentCount;
  uint16_t nameLength;
  bool editorFlag;
};

bool IsTileSide(int side) { return side >= 1 && side <= kMaxTileSide; }

// The reads must follow the stored order, since each one moves the reader on. The reader is a copy
// over the header block alone, so the caller's position is not affected.
TilesetHeader ParseHeader(ByteReader header) {
  TilesetHeader fields;
  header.Bytes(fields.signature, sizeof fields.signature);
  fields.version = header.U16();
  fields.tileCount = header.U16();
  fields.tileWidth = header.U16();
  fields.tileHeight = header.U16();
  fields.bitsPerPixel = header.U16();
  header.Skip(1);  // compression, which no writer uses
  fields.hasObstruction = header.U8() != 0;
  return fields;
}

// Prints the diagnostic for a header that cannot be read on; true when it can.
bool CheckHeader(const TilesetHeader& header) {
  // The four characters have no terminating zero, so they are compared as bytes and not as a
  // string.
  if (std::memcmp(header.signature, ".rts", 4) != 0) {
    std::printf("Invalid signature in tileset header...\n");
    return false;
  }
  if (header.version != 1) {
    std::printf("Invalid version in tileset header... [%d]\n", header.version);
    return false;
  }
  if (header.bitsPerPixel != kBitsPerPixel) {
    std::printf("Invalid tile_bpp in tileset header... [%d]\n", header.bitsPerPixel);
    return false;
  }
  if (header.tileCount == 0) {
    std::printf("Invalid number of tiles tileset header... [%d]\n", header.tileCount);
    return false;
  }
  if (!IsTileSide(header.tileWidth) || !IsTileSide(header.tileHeight)) {
    std::printf("Invalid tile size in tileset header... [%d x %d]\n", header.tileWidth,
                header.tileHeight);
    return false;
  }
  return true;
}

// Takes the first 13 bytes of the 32-byte block in stored order and ignores the rest. The two
// skipped bytes are those WriteTileInfo writes as 0.
TileInfo ParseTileInfo(ByteReader block) {
  TileInfo info;
  block.Skip(1);
  info.animated = block.U8() != 0;
  info.nextTile = block.U16();
  info.delay = block.U16();
  block.Skip(1);
  info.obstructionType = block.U8();
  info.segmentCount = block.U16();
  info.nameLength = block.U16();
  info.editorFlag = block.U8() != 0;
  return info;
}

// The count comes from the file, so it is checked against the bytes left before memory is
// reserved: 3 segments need 3 x 8 = 24 bytes. After that check the reads in the loop cannot run
// out.
bool ReadTileSegments(ByteReader& in, int count, ObstructionMap& obstruction) {
  if (!in.Holds(count, kSegmentSize)) {
    return false;
  }
  obstruction.Reserve(count);
  for (int i = 0; i < count; ++i) {
    const int x1 = in.U16();
    const int y1 = in.U16();
    const int x2 = in.U16();
    const int y2 = in.U16();
    obstruction.AddSegment({x1, y1, x2, y2});
  }
  return true;
}

// The information block of one tile and what follows it.
bool ReadTileInfo(ByteReader& in, bool hasObstruction, Tile& tile) {
  const uint8_t* block = in.View(kTileInfoSize);
  if (!block) {
    return false;
  }
  const TileInfo info = ParseTileInfo(ByteReader(block, kTileInfoSize));
  tile.SetAnimated(info.animated);
  tile.SetNextTile(info.nextTile);
  tile.SetEditorFlag(info.editorFlag);
  tile.SetDelay(info.delay);
  // The name has no terminator in the file; its length from the block alone tells where the
  // obstruction data starts.
  tile.SetName(in.Text(info.nameLength));
  // Without the header's obstruction flag nothing follows the name, whatever type the block gives,
  // so the next bytes already belong to the next tile.
  if (!in.Ok() || !hasObstruction) {
    return in.Ok();
  }
  switch (info.obstructionType) {
    case kObstructionPixelMask:
      // The mask must still be passed over to reach the next tile's block: 256 bytes for a 16 x 16
      // tile. The tile gets no segments from it.
      return in.Skip(size_t(tile.GetWidth()) * size_t(tile.GetHeight()));
    case kObstructionSegments:
      return ReadTileSegments(in, info.segmentCount, tile.GetObstructionMap());
    default:
      // Any other type is taken to have no data behind the name.
      return true;
  }
}

// The stored name is the tile's name up to its first zero byte.
std::string StoredName(const std::string& name) { return name.substr(0, name.find('\0')); }

// The header holds one size for the whole tileset, so a tile of another size cannot be stored. The
// two limits keep the 16-bit segment count and name length in WriteTileInfo from being cut off.
bool IsStorable(const Tile& tile, int tileWidth, int tileHeight) {
  return tile.GetWidth() == tileWidth && tile.GetHeight() == tileHeight &&
         uint64_t(tile.GetObstructionMap().GetNumSegments()) <= kMaxU16 &&
         StoredName(tile.GetName()).size() <= kMaxU16;
}

// Writes what ReadTileInfo reads, in the same order. The length is that of the shortened name, so
// it matches the text written: a name of "ab", a zero byte and "cd" is stored as "ab" with length
// 2.
void WriteTileInfo(ByteWriter& out, const Tile& tile) {
  const std::string name = StoredName(tile.GetName());
  const ObstructionMap& obstruction = tile.GetObstructionMap();
  out.U8(0);
  out.U8(tile.IsAnimated() ? 1 : 0);
  out.U16(static_cast<uint16_t>(tile.GetNextTile()));
  out.U16(static_cast<uint16_t>(tile.GetDelay()));
  out.U8(0);
  out.U8(kObstructionSegments);
  out.U16(static_cast<uint16_t>(obstruction.GetNumSegments()));
  out.U16(static_cast<uint16_t>(name.size()));
  out.U8(tile.GetEditorFlag() ? 1 : 0);
  // The fields above take 13 bytes; 19 zeros complete the block of 32.
  out.Zeros(19);
  out.Text(name);
  // Tile segments are stored as unsigned 16-bit coordinates.
  for (const ObstructionSegment& segment : obstruction.Segments()) {
    out.U16(static_cast<uint16_t>(segment.x1));
    out.U16(static_cast<uint16_t>(segment.y1));
    out.U16(static_cast<uint16_t>(segment.x2));
    out.U16(static_cast<uint16_t>(segment.y2));
  }
}

}  // namespace

// A failure up to the size check leaves the tileset as it was. Later the old tiles are already
// gone, and a bad information block leaves all the new tiles with their pixels, but only those
// before it with complete information.
bool Tileset::ReadFrom(ByteReader& in) {
  const uint8_t* headerBytes = in.View(kHeaderSize);
  if (!headerBytes) {
    return false;
  }
  const TilesetHeader header = ParseHeader(ByteReader(headerBytes, kHeaderSize));
  if (!CheckHeader(header)) {
    return false;
  }
  // Every tile needs its pixels and its information block: a count the rest of the file
  // cannot hold is refused before a single tile is made.
  const size_t pixelBytes = size_t(header.tileWidth) * header.tileHeight * sizeof(RGBA);
  // This is the least a tile can take, as names and obstruction data come on top: two 16 x 16
  // tiles need 2 x (1024 + 32) = 2112 bytes.
  if (!in.Holds(header.tileCount, pixelBytes + kTileInfoSize)) {
    return false;
  }
  tileWidth = header.tileWidth;
  tileHeight = header.tileHeight;
  tiles.clear();
  tiles.reserve(header.tileCount);
  for (int i = 0; i < header.tileCount; ++i) {
    // The check above covers the pixels of every tile, so this view cannot run past the end.
    tiles.emplace_back(tileWidth, tileHeight, in.View(pixelBytes));
  }
  // A second pass is needed because the first information block comes only after the last tile's
  // pixels.
  for (Tile& tile : tiles) {
    if (!ReadTileInfo(in, header.hasObstruction, tile)) {
      return false;
    }
  }
  return true;
}

// All checks come before the first byte is appended, so a refused tileset leaves `out` untouched
// and the narrowing of count and sizes below loses nothing.
bool Tileset::WriteTo(ByteWriter& out) const {
  if (tiles.empty() || tiles.size() > kMaxU16 || !IsTileSide(tileWidth) ||
      !IsTileSide(tileHeight)) {
    return false;
  }
  for (const Tile& tile : tiles) {
    if (!IsStorable(tile, tileWidth, tileHeight)) {
      return false;
    }
  }
  out.Text(".rts");
  out.U16(1);
  out.U16(static_cast<uint16_t>(tiles.size()));
  out.U16(static_cast<uint16_t>(tileWidth));
  out.U16(static_cast<uint16_t>(tileHeight));
  out.U16(kBitsPerPixel);
  out.U8(0);  // compression
  out.U8(1);  // the tiles carry obstruction data
  // Written so far are 4 signature bytes, five 16-bit fields and 2 single bytes, 16 in all.
  out.Zeros(kHeaderSize - 16);
  for (const Tile& tile : tiles) {
    out.Bytes(tile.GetPixels(), size_t(tileWidth) * tileHeight * sizeof(RGBA));
  }
  for (const Tile& tile : tiles) {
    WriteTileInfo(out, tile);
  }
  return true;
}
