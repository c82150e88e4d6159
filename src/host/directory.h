#pragma once
// The base directory and the directory stack; much of the engine works relative to the
// current directory, which is the game's folder while a folder game runs.
#include <string>
#include <vector>

// VARDEL_DIRECTORY when set and not empty, else the executable's folder.
std::string GetBaseDirectory();
// Pushes the current directory (also when the change fails) and enters `path`.
// An empty path returns false and pushes nothing.
bool EnterDirectory(const std::string& path);
bool LeaveDirectory();
bool MakeDirectory(const std::string& path);
// Whether `path` is a folder (a symbolic link to one counts).
bool IsDirectory(const std::string& path);
// Entries of the current directory matching a wildcard pattern ("*", "?").
std::vector<std::string> ListDirectories(const std::string& pattern);  // no "." names
std::vector<std::string> ListFiles(const std::string& pattern);
std::string GetCurrentDirectory();
// Makes `path` the current directory without touching the stack.
bool ChangeDirectory(const std::string& path);

// Enters a directory for the lifetime of the object and leaves it again, so the stack stays
// balanced on every path, also when entering failed.
class ScopedDirectory {
public:
  explicit ScopedDirectory(const std::string& path)
      : pushed(!path.empty()), entered(EnterDirectory(path)) {}
  ~ScopedDirectory() {
    if (pushed) LeaveDirectory();
  }
  ScopedDirectory(const ScopedDirectory&) = delete;
  ScopedDirectory& operator=(const ScopedDirectory&) = delete;

  bool Entered() const { return entered; }

private:
  bool pushed;
  bool entered;
};
