#pragma once
#include <string>

// One installed game, as listed by the launcher.
struct GameInfo {
  std::string name;
  std::string directory;  // folder name inside games/
  std::string author;
  std::string description;
};
