#pragma once
// CPackageFileSystem: a game shipped as one ".vkg" file. Reads are served from the package's
// zlib entries (host files win when allowHostFiles is set); writes go to host files.
#include <cstdio>
#include <string>
#include <vector>

#include "files/file.h"

class CPackageFileSystem : public IFileSystem {
public:
  CPackageFileSystem(const char* packagePath, bool allowHostFiles);
  ~CPackageFileSystem() override;
  CPackageFileSystem(const CPackageFileSystem&) = delete;
  CPackageFileSystem& operator=(const CPackageFileSystem&) = delete;

  bool IsOpen() const { return !directory.empty(); }
  std::unique_ptr<IFile> Open(const char* path, int mode) override;
  const char* GetName() const override { return "package"; }

  struct Entry {
    std::string path;
    unsigned offset;
    unsigned uncompressedSize;
    unsigned compressedSize;
  };

private:
  std::FILE* stream = nullptr;
  std::vector<Entry> directory;
  bool allowHostFiles;
};
