#include "host/directory.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

std::vector<std::string> directoryStack;

std::string CurrentDirectory() {
  char path[PATH_MAX];
  return getcwd(path, sizeof(path)) ? std::string(path) : std::string();
}

// A relative VARDEL_DIRECTORY is taken from where the process started: the engine changes
// its current directory all the time, and the base directory must not move with it.
const std::string startDirectory = CurrentDirectory();

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return ".";
  std::string executable(path, length);
  size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : executable.substr(0, slash);
}

// The names of the current directory's entries that match `pattern` and whose kind is
// `directories`, in the order the host returns them.
std::vector<std::string> ListEntries(const std::string& pattern, bool directories) {
  std::vector<std::string> names;
  DIR* directory = opendir(".");
  if (!directory) return names;
  while (dirent* entry = readdir(directory)) {
    const char* name = entry->d_name;
    if (fnmatch(pattern.c_str(), name, 0) != 0) continue;
    if (IsDirectory(name) != directories) continue;
    if (directories && name[0] == '.') continue;
    names.push_back(name);
  }
  closedir(directory);
  return names;
}

}  // namespace

bool IsDirectory(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string GetBaseDirectory() {
  const char* override = std::getenv("VARDEL_DIRECTORY");
  if (!override || !*override) return ExecutableDirectory();
  if (override[0] == '/' || startDirectory.empty()) return override;
  return startDirectory + "/" + override;
}

std::string GetCurrentDirectory() { return CurrentDirectory(); }

bool ChangeDirectory(const std::string& path) { return chdir(path.c_str()) == 0; }

bool EnterDirectory(const std::string& path) {
  if (path.empty()) return false;
  directoryStack.push_back(GetCurrentDirectory());
  return ChangeDirectory(path);
}

bool LeaveDirectory() {
  if (directoryStack.empty()) return false;
  std::string previous = directoryStack.back();
  directoryStack.pop_back();
  return ChangeDirectory(previous);
}

bool MakeDirectory(const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }

std::vector<std::string> ListDirectories(const std::string& pattern) {
  return ListEntries(pattern, true);
}

std::vector<std::string> ListFiles(const std::string& pattern) {
  return ListEntries(pattern, false);
}
