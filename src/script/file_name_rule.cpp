#include "script/file_name_rule.h"

bool IsValidPath(const std::string& path) {
  if (path.empty()) return false;
  int dotPairs = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '.' && path[i - 1] == '.') ++dotPairs;
  }
  if (dotPairs > 1) return false;
  bool climbs = dotPairs > 0;
  if (path.compare(0, 2, "~/") == 0 && climbs) return false;
  if (path[0] != '/') return path[0] != '\\';
  return path.compare(0, 8, "/common/") == 0 && !climbs;
}
