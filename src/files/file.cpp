#include "files/file.h"

#include <algorithm>

#include "files/try_allocate.h"

namespace {

// The first piece holds every script and settings file at once; larger files grow the
// buffer by doubling as their bytes arrive.
constexpr size_t kFirstPiece = 1 << 20;

}  // namespace

bool ReadWholeFile(IFile& file, std::string& content) {
  const size_t size = static_cast<size_t>(std::max(file.Size(), 0));
  content.clear();
  while (content.size() < size) {
    const size_t filled = content.size();
    const size_t piece = std::min(size - filled, std::max(filled, kFirstPiece));
    if (!TryResize(content, filled + piece)) {
      content.resize(filled);
      return false;
    }
    const int count = file.Read(&content[filled], static_cast<int>(piece));
    content.resize(filled + static_cast<size_t>(std::max(count, 0)));
    if (count < static_cast<int>(piece)) break;
  }
  return content.size() == size;
}
