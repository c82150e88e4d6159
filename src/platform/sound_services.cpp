/*
 * Classifies sound files by the endings of their names alone.
 */
#include "platform/sound_services.h"

namespace {

bool EndsWith(const std::string& text, const char* end) {
  const std::string suffix = end;
  // Without the size test, a shorter text would wrap the unsigned offset and make compare throw.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool IsMidiName(const std::string& name) {
  return EndsWith(name, ".mid") || EndsWith(name, ".midi") || EndsWith(name, ".rmi");
}

bool IsPlaylistName(const std::string& name) { return EndsWith(name, ".m3u"); }
