#pragma once
// The host's files below the current directory. One instance serves the whole process.
// Paths may use "\" or "/" between folders; names are compared exactly, case included.
#include "files/file.h"

class DefaultFileSystem : public IFileSystem {
public:
  // Mode FILE_READ opens an existing file (never a folder) for reading; a mode with FILE_WRITE
  // creates the file or replaces its content. Writes reach the host at once, so a short write
  // count is the only sign of a failed write.
  std::unique_ptr<IFile> Open(const char* path, int mode) override;
  const char* GetName() const override { return "default"; }
};

// The process's host file system.
DefaultFileSystem& HostFileSystem();
