/*
 * Grows a tileset in memory and moves it between open files and the byte layout that ReadFrom and
 * WriteTo handle. Writing builds the complete layout in memory first, so a tileset that WriteTo
 * refuses never reaches the file.
 */
#include "map/tileset.h"

#include <cstddef>

#include "files/try_allocate.h"
#include "map/format_io.h"

bool Tileset::AppendTiles(int count) {
  const size_t before = tiles.size();
  const bool appended = TryAllocate([&] {
    for (int i = 0; i < count; ++i) {
      tiles.emplace_back(tileWidth, tileHeight);
    }
  });
  // An allocation can fail part way through the loop, so the tiles already added are erased again.
  if (!appended) tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(before), tiles.end());
  return appended;
}

bool Tileset::Read(IFile& file) {
  const int start = file.Tell();
  const std::string rest = ReadRestOfFile(file);
  ByteReader in(rest);
  const bool read = ReadFrom(in);
  // The parser worked on a copy of the rest, so the file is put just behind the bytes it took.
  file.Seek(start + static_cast<int>(in.Position()));
  return read;
}

bool Tileset::Write(IFile& file) const {
  ByteWriter out;
  return WriteTo(out) && WriteAllBytes(file, out.Data());
}

bool Tileset::Save(const std::string& path, IFileSystem& fileSystem) const {
  ByteWriter out;
  return WriteTo(out) && WriteFileBytes(path, fileSystem, out.Data());
}
