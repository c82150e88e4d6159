#include "files/host_confinement.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "files/file.h"
#include "files/host_files.h"

namespace {

// Where `hostPath` really is, every symbolic link followed; none when it does not exist.
std::optional<std::string> RealLocation(const std::string& hostPath) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(hostPath.c_str(), nullptr),
                                                  &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// The folder a new file at `hostPath` would be created in.
std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

bool Exists(const std::string& hostPath) {
  struct stat status;
  return lstat(hostPath.c_str(), &status) == 0;
}

}  // namespace

HostConfinement::HostConfinement(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (std::optional<std::string> real = RealLocation(ToHostPath(folder.c_str()))) {
      roots.push_back(*real);
    }
  }
}

bool HostConfinement::IsInsideRoot(const std::string& realLocation) const {
  for (const std::string& root : roots) {
    if (realLocation == root) return true;
    const std::string prefix = root.back() == '/' ? root : root + '/';
    if (realLocation.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

bool HostConfinement::Holds(const std::string& path) const {
  const std::optional<std::string> real = RealLocation(ToHostPath(path.c_str()));
  return real && IsInsideRoot(*real);
}

bool HostConfinement::Permits(const std::string& path, int mode) const {
  const std::string hostPath = ToHostPath(path.c_str());
  if (hostPath.empty()) return false;
  // A link that leads nowhere exists too: writing through it would create its target.
  if (Exists(hostPath)) return Holds(hostPath);
  return mode == FILE_READ || Holds(FolderOf(hostPath));
}
