/*
 * Loads the file whole, then cuts it at line feeds and filters each line before keeping it.
 */
#include "files/playlist.h"

#include <cstdio>
#include <memory>

namespace {

void AddLine(std::vector<std::string>& entries, const std::string& line) {
  if (!line.empty() && line[0] != '#') entries.push_back(line);
}

}  // namespace

bool Playlist::Read(const std::string& path, IFileSystem& fileSystem) {
  entries.clear();
  std::unique_ptr<IFile> file = fileSystem.Open(path.c_str(), FILE_READ);
  std::string content;
  if (!file || !ReadWholeFile(*file, content)) {
    std::printf("Could not open playlist file: %s\n", path.c_str());
    return false;
  }
  std::string line;
  for (char c : content) {
    if (c == '\n') {
      AddLine(entries, line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // A last line without a line feed is still waiting here; after a final line feed `line` is empty
  // and gets dropped.
  AddLine(entries, line);
  return true;
}
