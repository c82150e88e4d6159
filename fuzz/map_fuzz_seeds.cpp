// Writes the seed inputs of the map and tileset fuzz targets: small well-formed files made
// from the file layouts of the map tests.
// Usage: map_fuzz_seeds <map seed folder> <tileset seed folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "map/file_layouts.h"

namespace {

bool WriteSeed(const std::string& path, const std::string& bytes) {
  std::ofstream stream(path, std::ios::binary);
  stream << bytes;
  return static_cast<bool>(stream);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: map_fuzz_seeds <map seed folder> <tileset seed folder>\n");
    return 2;
  }
  const std::string maps = argv[1];
  const std::string tilesets = argv[2];

  RmpFile fewStrings = SmallMap();
  fewStrings.strings.resize(3);
  RmpFile external = SmallMap();
  external.strings[0] = "fuzz.rts";
  external.tileset.clear();
  RtsFile withoutObstruction = SmallTileset();
  withoutObstruction.hasObstruction = 0;
  for (RtsTile& tile : withoutObstruction.tiles) {
    tile.obstructionData.clear();
  }

  const bool written = WriteSeed(maps + "/small.rmp", SmallMap().Bytes()) &&
                       WriteSeed(maps + "/three_strings.rmp", fewStrings.WithCounts().Bytes()) &&
                       WriteSeed(maps + "/external.rmp", external.Bytes()) &&
                       WriteSeed(tilesets + "/small.rts", SmallTileset().Bytes()) &&
                       WriteSeed(tilesets + "/no_obstruction.rts", withoutObstruction.Bytes());
  if (!written) {
    std::fprintf(stderr, "map_fuzz_seeds: could not write the seeds\n");
    return 1;
  }
  return 0;
}
