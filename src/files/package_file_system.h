#pragma once
// CPackageFileSystem: a game shipped as one ".vkg" file. Reads are served from the package's
// zlib entries (host files win when allowHostFiles is set); writes go to host files.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/file.h"

class CPackageFileSystem : public IFileSystem {
public:
  // A package that is damaged, of another version or without entries does not open. Every
  // count and length of its directory is checked against the size of the file.
  CPackageFileSystem(const char* packagePath, bool allowHostFiles);
  ~CPackageFileSystem() override;
  CPackageFileSystem(const CPackageFileSystem&) = delete;
  CPackageFileSystem& operator=(const CPackageFileSystem&) = delete;

  bool IsOpen() const { return !directory.empty(); }
  // Paths compare case-sensitively in their reduced form (ReduceName), so "/" and "\" count
  // as equal and "images/../images/a.png" finds "images/a.png"; an entry whose own path
  // climbs above the root is found by no path.
  std::unique_ptr<IFile> Open(const char* path, int mode) override;
  const char* GetName() const override { return "package"; }

  struct Entry {
    std::string path;
    unsigned offset;
    unsigned uncompressedSize;
    unsigned compressedSize;
  };
  // The directory in file order.
  const std::vector<Entry>& Entries() const { return directory; }

private:
  bool ReadDirectory();
  // The first entry whose path matches, or null.
  std::unique_ptr<IFile> OpenEntry(const char* path) const;
  // The entry's uncompressed size, or less when its compressed bytes that the package holds
  // cannot inflate to that much, so that no reader trusts a size the data cannot have.
  unsigned MostInflated(const Entry& entry) const;

  // Shared with the entry files, so an entry file that outlives its package still reads safely.
  std::shared_ptr<std::FILE> stream;
  std::vector<Entry> directory;
  std::vector<std::optional<std::string>> lookupNames;  // the entries' reduced paths
  std::uint64_t packageSize = 0;
  bool allowHostFiles;
};
