#pragma once
// A private host folder for one fuzzing process (in $TMPDIR, else /tmp), removed at exit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& FuzzTempFolder() {
  static const std::string folder = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vardel-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::abort();
    }
    static const std::string removed = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed, ignored);
    });
    return pattern;
  }();
  return folder;
}

// Replaces the content of a host file, aborting when the host refuses: the target cannot run.
inline void WriteFuzzFile(const std::string& path, const unsigned char* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::abort();
  }
}
