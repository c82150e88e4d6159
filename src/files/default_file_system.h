#pragma once
// The host's files below the current directory. One instance serves the whole process.
#include "files/file.h"

class DefaultFileSystem : public IFileSystem {
public:
  std::unique_ptr<IFile> Open(const char* path, int mode) override;
  const char* GetName() const override { return "default"; }
};

// The process's host file system.
DefaultFileSystem& HostFileSystem();
