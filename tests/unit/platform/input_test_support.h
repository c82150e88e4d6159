#pragma once
// Reading the input event queue in tests.
#include <ostream>
#include <vector>

#include "platform/input.h"

inline bool operator==(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.value == b.value;
}

inline std::ostream& operator<<(std::ostream& out, const InputEvent& event) {
  return out << "(" << event.type << ", " << event.value << ")";
}

using Events = std::vector<InputEvent>;

// Empties the queue and returns what it held.
inline Events TakeEvents() {
  Events events;
  while (GetNumEvents() > 0) events.push_back(WaitForEvent());
  return events;
}
