#include "files/host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

std::string ToHostPath(const char* path) {
  std::string hostPath = path ? path : "";
  std::replace(hostPath.begin(), hostPath.end(), '\\', '/');
  return hostPath;
}

namespace {

// Without this, a crash of the machine right after the rename can leave an empty file on some
// host file systems.
void FlushToDisk(const std::string& hostPath) {
  const int descriptor = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return;
  }
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

bool ReplaceHostFile(const std::string& from, const std::string& to) {
  const std::string hostFrom = ToHostPath(from.c_str());
  FlushToDisk(hostFrom);
  return std::rename(hostFrom.c_str(), ToHostPath(to.c_str()).c_str()) == 0;
}

bool RemoveHostFile(const std::string& path) {
  return unlink(ToHostPath(path.c_str()).c_str()) == 0;
}

std::string UnusedHostName(const std::string& path) {
  // The process id and a counter make the name unlikely to be a game's own file; the check
  // makes sure it is not one.
  static unsigned counter = 0;
  for (;;) {
    const std::string candidate =
        path + ".save-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    if (access(ToHostPath(candidate.c_str()).c_str(), F_OK) != 0) return candidate;
  }
}
