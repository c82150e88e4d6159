#include "driver_settings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "files/config_file.h"
#include "files/default_file_system.h"

namespace {

constexpr const char* kSection = "Video";
constexpr const char* kFileName = "standard32.ini";

// The folder of this library, made absolute while the current directory is still the one the
// library was loaded from (the engine changes it while games run).
std::string FindLibraryFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&FindLibraryFolder), &info) || !info.dli_fname) {
    return ".";
  }
  std::string path = info.dli_fname;
  if (char* resolved = realpath(path.c_str(), nullptr)) {
    path = resolved;
    std::free(resolved);
  }
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

const std::string libraryFolder = FindLibraryFolder();

}  // namespace

DriverSettings LoadDriverSettings() {
  const std::string path = libraryFolder + "/" + kFileName;
  CConfigFile file;
  const bool found = file.Load(path.c_str(), HostFileSystem());
  DriverSettings settings;
  // Reading a missing key stores its default, so a file written below holds every key.
  settings.scale = file.ReadInt(kSection, "Scale", 0);
  if (settings.scale < 0) settings.scale = 0;
  settings.linearFilter = file.ReadString(kSection, "Filter", "nearest") == "linear";
  settings.fullScreen = file.ReadBool(kSection, "FullScreen", false);
  if (!found) file.Save(path.c_str(), HostFileSystem());
  return settings;
}
