// The configuration tool: picks the video driver that "engine.ini" names.
//
//   config                 picks "standard32.so" when present, else the first driver found
//   config --list          prints the drivers found in system/video/
//   config --driver NAME   picks NAME
//
// The base directory is VARDEL_DIRECTORY, else the tool's own folder. Exit code 0 on success,
// 1 when no driver is found (or the one asked for is not there, or the file cannot be written).
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/config_file.h"
#include "files/default_file_system.h"
#include "files/name_reduction.h"

namespace {

constexpr const char* kDefaultDriver = "standard32.so";

std::string ExecutableFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return ".";
  const std::string executable(path, static_cast<size_t>(length));
  const size_t slash = executable.rfind('/');
  return slash == std::string::npos ? "." : executable.substr(0, slash);
}

std::string BaseDirectory() {
  const char* directory = std::getenv("VARDEL_DIRECTORY");
  return directory && *directory ? directory : ExecutableFolder();
}

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A driver the engine loads: a plain file name (IsPlainFileName, the engine's own rule) of
// a file in system/video/, not hidden, ending in ".so".
bool IsDriverFile(const std::string& baseDirectory, const std::string& name) {
  struct stat status;
  return IsPlainFileName(name) && name[0] != '.' && EndsWith(name, ".so") &&
         stat((baseDirectory + "/system/video/" + name).c_str(), &status) == 0 &&
         S_ISREG(status.st_mode);
}

// The drivers of system/video/, sorted by name.
std::vector<std::string> ListDrivers(const std::string& baseDirectory) {
  std::vector<std::string> drivers;
  DIR* folder = opendir((baseDirectory + "/system/video").c_str());
  if (!folder) return drivers;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (IsDriverFile(baseDirectory, name)) {
      drivers.push_back(name);
    }
  }
  closedir(folder);
  std::sort(drivers.begin(), drivers.end());
  return drivers;
}

std::string ChooseDriver(const std::vector<std::string>& drivers) {
  if (std::find(drivers.begin(), drivers.end(), kDefaultDriver) != drivers.end()) {
    return kDefaultDriver;
  }
  return drivers.front();
}

bool SaveDriver(const std::string& baseDirectory, const std::string& driver) {
  const std::string path = baseDirectory + "/engine.ini";
  CConfigFile file;
  file.Load(path.c_str(), HostFileSystem());  // missing: start empty
  file.WriteString("Video", "Driver", driver);
  if (file.Save(path.c_str(), HostFileSystem())) return true;
  std::fprintf(stderr, "config: could not write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string baseDirectory = BaseDirectory();
  const std::vector<std::string> drivers = ListDrivers(baseDirectory);
  if (drivers.empty()) {
    std::fprintf(stderr, "config: no video driver found in %s/system/video\n",
                 baseDirectory.c_str());
    return 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const std::string& driver : drivers) std::printf("%s\n", driver.c_str());
    return 0;
  }
  std::string driver = ChooseDriver(drivers);
  if (argc == 3 && std::strcmp(argv[1], "--driver") == 0) {
    driver = argv[2];
    if (std::find(drivers.begin(), drivers.end(), driver) == drivers.end()) {
      std::fprintf(stderr, "config: no video driver '%s' in %s/system/video\n", driver.c_str(),
                   baseDirectory.c_str());
      return 1;
    }
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: config [--list | --driver NAME]\n");
    return 1;
  }
  return SaveDriver(baseDirectory, driver) ? 0 : 1;
}
