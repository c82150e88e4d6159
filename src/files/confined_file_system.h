#pragma once
// A game's file system: every open passes the game's host confinement first, whether the
// wrapped file system is the host's or a package (whose host files are checked, while its
// entries are no host paths and need no check).
#include <utility>

#include "files/file.h"
#include "files/host_confinement.h"

class ConfinedFileSystem : public IFileSystem {
public:
  ConfinedFileSystem(IFileSystem& files, HostConfinement confinement)
      : files(&files), confinement(std::move(confinement)) {}

  // Null when the confinement refuses the path (HostConfinement::Permits), else what the
  // wrapped file system opens.
  std::unique_ptr<IFile> Open(const char* path, int mode) override;
  // The wrapped file system's name: the engine tells host and package games apart by it.
  const char* GetName() const override { return files->GetName(); }

  const HostConfinement& Confinement() const { return confinement; }

private:
  IFileSystem* files;
  HostConfinement confinement;
};
