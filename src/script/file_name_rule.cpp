#include "script/file_name_rule.h"

#include <string_view>

#include "files/name_reduction.h"

namespace {

// ".." counts 1, "..." counts 2, and two ".." parts count 2.
int CountDotPairs(const std::string& path) {
  int dotPairs = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '.' && path[i - 1] == '.') ++dotPairs;
  }
  return dotPairs;
}

bool StartsWith(const std::string& path, std::string_view prefix) {
  return path.compare(0, prefix.size(), prefix) == 0;
}

// The part after a root prefix ("~/", "/common/") stays below that root: no "..", and no
// separator right after the prefix, which would make the rest an absolute host name.
bool StaysBelowRoot(const std::string& path, size_t prefixLength, bool climbs) {
  return !climbs && ReduceRelativeName(std::string_view(path).substr(prefixLength));
}

}  // namespace

bool IsValidPath(const std::string& path) {
  // A zero byte would end the name early for the host, so the name checked here would not
  // be the one opened.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const int dotPairs = CountDotPairs(path);
  if (dotPairs > 1) return false;
  const bool climbs = dotPairs > 0;
  if (StartsWith(path, "~/")) return StaysBelowRoot(path, 2, climbs);
  if (StartsWith(path, "/common/")) return StaysBelowRoot(path, 8, climbs);
  return path[0] != '/' && path[0] != '\\';
}
