#pragma once
// Helpers for the file layer's tests: a temporary host folder, whole-file host reads and
// writes, and an in-memory file system for readers that only need bytes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "files/file.h"

// A fresh host folder, removed with everything in it at the end of the test.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vardel-files-XXXXXX").string();
    root = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The absolute host path of `name` inside the folder.
  std::string Path(const std::string& name) const { return root + "/" + name; }
  const std::string& Root() const { return root; }

private:
  std::string root;
};

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline std::string ReadAll(IFile& file, int chunk = 4096) {
  std::string bytes;
  std::string buffer(chunk, '\0');
  while (int got = file.Read(buffer.data(), chunk)) {
    bytes.append(buffer, 0, got);
  }
  return bytes;
}

class MemoryFile final : public IFile {
public:
  explicit MemoryFile(std::string bytes) : bytes(std::move(bytes)) {}
  int Read(void* buffer, int count) override {
    const int got = std::max(0, std::min(count, static_cast<int>(bytes.size()) - position));
    bytes.copy(static_cast<char*>(buffer), got, position);
    position += got;
    return got;
  }
  int Write(const void*, int) override { return 0; }
  int Size() override { return static_cast<int>(bytes.size()); }
  int Tell() override { return position; }
  void Seek(int target) override { position = std::max(0, std::min(target, Size())); }

private:
  std::string bytes;
  int position = 0;
};

// Serves fixed files for reading; opens nothing for writing.
class MemoryFileSystem final : public IFileSystem {
public:
  std::map<std::string, std::string> files;

  std::unique_ptr<IFile> Open(const char* path, int mode) override {
    const auto found = files.find(path);
    if (mode != FILE_READ || found == files.end()) {
      return nullptr;
    }
    return std::make_unique<MemoryFile>(found->second);
  }
  const char* GetName() const override { return "memory"; }
};

// Makes `folder` the current directory for the life of the guard.
class CurrentDirectory {
public:
  explicit CurrentDirectory(const std::string& folder)
      : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentDirectory() { std::filesystem::current_path(previous); }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
  std::filesystem::path previous;
};
