#include "files/file.h"

#include <algorithm>

std::string ReadWholeFile(IFile& file) {
  std::string content(std::max(file.Size(), 0), '\0');
  size_t filled = 0;
  while (filled < content.size()) {
    const int count = file.Read(&content[filled], static_cast<int>(content.size() - filled));
    if (count <= 0) {
      break;
    }
    filled += count;
  }
  content.resize(filled);
  return content;
}
