#pragma once
// A rectangle of a map whose script runs while a player's person walks inside it.
#include <string>

struct MapZone {
  int x1 = 0;  // map pixels; a loaded zone has x1 <= x2 and y1 <= y2
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int layer = 0;
  int reactivationSteps = 0;  // person steps between two runs of the script
  std::string script;
};
