// vkgpack: packs every file below a game folder into one ".vkg" package.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "package_writer.h"

namespace fs = std::filesystem;

namespace {

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return !stream.bad();
}

// Every regular file below `folder` except the package being written, with its path relative
// to the folder ("/" separators), sorted byte-wise.
bool ReadGameFolder(const fs::path& folder, const fs::path& output,
                    std::vector<PackageEntry>& entries, std::string& error) {
  std::error_code failure;
  fs::recursive_directory_iterator walk(folder, failure);
  for (; !failure && walk != fs::recursive_directory_iterator(); walk.increment(failure)) {
    std::error_code ignored;
    if (!walk->is_regular_file(ignored) || fs::equivalent(walk->path(), output, ignored)) {
      continue;
    }
    PackageEntry entry{walk->path().lexically_relative(folder).generic_string(), {}};
    if (!ReadWholeFile(walk->path(), entry.bytes)) {
      error = "could not read " + walk->path().string();
      return false;
    }
    entries.push_back(std::move(entry));
  }
  if (failure) {
    error = "could not list " + folder.string() + ": " + failure.message();
    return false;
  }
  std::sort(entries.begin(), entries.end(),
            [](const PackageEntry& a, const PackageEntry& b) { return a.path < b.path; });
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vkgpack <game folder> <output.vkg>\n");
    return 2;
  }
  std::vector<PackageEntry> entries;
  std::string error;
  if (!ReadGameFolder(argv[1], argv[2], entries, error) ||
      !WritePackage(entries, argv[2], error)) {
    std::fprintf(stderr, "vkgpack: %s\n", error.c_str());
    return 1;
  }
  std::printf("vkgpack: %zu files packed into %s\n", entries.size(), argv[2]);
  return 0;
}
