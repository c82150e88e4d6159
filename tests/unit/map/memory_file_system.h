#pragma once
// An in-memory IFileSystem for the map tests and fuzz targets: files are byte strings by
// path, files opened for writing replace their content, and a write limit imitates a full
// disk.
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>

#include "files/file.h"

class InMemoryFileSystem final : public IFileSystem {
public:
  std::map<std::string, std::string> files;
  // The most bytes one opened file takes in all; further bytes are refused.
  int writeLimit = INT_MAX;
  int opensForWriting = 0;
  bool readOnly = false;  // opens nothing for writing

  std::unique_ptr<IFile> Open(const char* path, int mode) override {
    if (mode & FILE_WRITE) {
      if (readOnly) {
        return nullptr;
      }
      ++opensForWriting;
      std::string& bytes = files[path];
      bytes.clear();
      return std::make_unique<File>(bytes, writeLimit);
    }
    const auto found = files.find(path);
    if (mode != FILE_READ || found == files.end()) {
      return nullptr;
    }
    return std::make_unique<File>(found->second, 0);
  }
  const char* GetName() const override { return "memory"; }

private:
  // Works on the file system's own string, which std::map keeps in place.
  class File final : public IFile {
  public:
    File(std::string& bytes, int writeLimit) : bytes(bytes), writeLimit(writeLimit) {}
    int Read(void* buffer, int count) override {
      const int got = std::max(0, std::min(count, Size() - position));
      bytes.copy(static_cast<char*>(buffer), got, position);
      position += got;
      return got;
    }
    int Write(const void* buffer, int count) override {
      const int taken = std::max(0, std::min(count, writeLimit - Size()));
      bytes.replace(position, taken, static_cast<const char*>(buffer), taken);
      position += taken;
      return taken;
    }
    int Size() override { return static_cast<int>(bytes.size()); }
    int Tell() override { return position; }
    void Seek(int target) override { position = std::max(0, std::min(target, Size())); }

  private:
    std::string& bytes;
    int writeLimit;
    int position = 0;
  };
};
