#pragma once
// Prints RGBA values in GoogleTest messages.
#include <ostream>

#include "graphics/pixels/rgba.h"

inline void PrintTo(const RGBA& c, std::ostream* out) {
  *out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", "
       << int(c.alpha) << ")";
}
