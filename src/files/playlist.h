#pragma once
// A playlist: the sound file names of a ".m3u" text file, one per line. The map engine plays
// the first entry of a map's playlist as its background music.
#include <string>
#include <vector>

#include "files/file.h"

class Playlist {
public:
  // Empties the list, then fills it from the file at `path`: every line that is not empty and
  // does not begin with "#", exactly as it stands (carriage returns dropped, nothing trimmed).
  // A file that cannot be opened or read whole prints "Could not open playlist file: %s\n"
  // and gives false; a file without entries is still read.
  bool Read(const std::string& path, IFileSystem& fileSystem);

  int GetCount() const { return static_cast<int>(entries.size()); }
  // Entry `index`, 0 .. count - 1.
  const std::string& GetEntry(int index) const { return entries[index]; }
  void Clear() { entries.clear(); }

private:
  std::vector<std::string> entries;
};
