/*
 * Walks a game folder recursively and loads each file it keeps wholly into memory as a package
 * entry with a relative path. Folders the game writes into are cut off at the top level before the
 * walk enters them, and the output package is left out if it lies inside the tree. The first
 * unreadable file or listing error ends the walk.
 */
#include "game_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

const char* const kWrittenFolders[3] = {"save", "other", "logs"};

namespace {

bool ReadHostFile(const fs::path& path, std::string& bytes) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return !stream.bad();
}

// Looks at the first path component only: "save/a.txt" gives "save". The comparison is
// case-sensitive.
bool IsWrittenFolder(const fs::path& relative) {
  const std::string top = relative.begin()->string();
  return std::any_of(std::begin(kWrittenFolders), std::end(kWrittenFolders),
                     [&](const char* name) { return top == name; });
}

}  // namespace

bool ReadGameFolder(const std::string& folder, const std::string& output, bool includeWritten,
                    std::vector<PackageEntry>& entries, std::string& error) {
  std::error_code failure;
  fs::recursive_directory_iterator walk(folder, failure);
  for (; !failure && walk != fs::recursive_directory_iterator(); walk.increment(failure)) {
    std::error_code ignored;
    const fs::path relative = walk->path().lexically_relative(folder);
    if (!includeWritten && walk.depth() == 0 && walk->is_directory(ignored) &&
        IsWrittenFolder(relative)) {
      // Skipping the folder entry alone would not be enough: its files come up at depth 1, where
      // the test above no longer applies.
      walk.disable_recursion_pending();
      continue;
    }
    if (!walk->is_regular_file(ignored) || fs::equivalent(walk->path(), output, ignored)) {
      continue;
    }
    PackageEntry entry{relative.generic_string(), {}};
    if (!ReadHostFile(walk->path(), entry.bytes)) {
      error = "could not read " + walk->path().string();
      return false;
    }
    entries.push_back(std::move(entry));
  }
  if (failure) {
    error = "could not list " + folder + ": " + failure.message();
    return false;
  }
  // Directory iteration has no specified order, so sorting gives the same tree the same entry
  // order on each run.
  std::sort(entries.begin(), entries.end(),
            [](const PackageEntry& a, const PackageEntry& b) { return a.path < b.path; });
  return true;
}
