/*
 * Reduces a relative name before the root is put in front, so its ".." parts cannot climb through
 * the root's own folders.
 */
#include "shell/game_paths.h"

#include "files/name_reduction.h"

std::optional<std::string> PathBelow(const std::string& root, const std::string& name) {
  std::optional<std::string> reduced = ReduceRelativeName(name);
  if (!reduced) return std::nullopt;
  return ReduceName(root + *reduced);
}

std::optional<std::string> GameFilePath(const char* folder, const std::string& name) {
  return PathBelow("", folder + name);
}
