#pragma once
// The engine's file layer: every read and write of game data goes through these two
// interfaces, so formats never know whether bytes come from a folder or a package.
#include <memory>
#include <string>

enum FileMode {
  FILE_READ = 1,
  FILE_WRITE = 2,  // creates the file or replaces its content
};

class IFile {
public:
  virtual ~IFile() = default;  // closes the file
  virtual int Read(void* buffer, int count) = 0;         // bytes read, 0 at the end
  virtual int Write(const void* buffer, int count) = 0;  // bytes written
  virtual int Size() = 0;                                // does not move the position
  virtual int Tell() = 0;
  virtual void Seek(int position) = 0;                   // from the start of the file
};

class IFileSystem {
public:
  virtual ~IFileSystem() = default;
  // A new file owned by the caller, or null.
  virtual std::unique_ptr<IFile> Open(const char* path, int mode) = 0;
  virtual const char* GetName() const = 0;
};

// The content of a file just opened. False when fewer bytes arrive than the file's size
// (a damaged package entry) or the memory cannot be had; `content` then holds what arrived.
// The size a file claims is never allocated before its bytes arrive.
bool ReadWholeFile(IFile& file, std::string& content);
