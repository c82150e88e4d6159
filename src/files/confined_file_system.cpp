/*
 * Consults the confinement before the wrapped file system sees a path.
 */
#include "files/confined_file_system.h"

std::unique_ptr<IFile> ConfinedFileSystem::Open(const char* path, int mode) {
  if (!path || !confinement.Permits(path, mode)) return nullptr;
  return files->Open(path, mode);
}
