#include "map/delayed_scripts.h"

#include <utility>

void DelayedScripts::Add(int frames, ScriptHandle script) {
  entries.push_back(Entry{frames, nextSerial++, std::move(script)});
}

bool DelayedScripts::Advance(const std::function<bool(CScript*)>& run) {
  const uint64_t queuedBefore = nextSerial;
  size_t i = 0;
  // Entries stay in queue order, so the first one queued during this update ends the walk.
  while (i < entries.size() && entries[i].serial < queuedBefore) {
    Entry& entry = entries[i];
    if (entry.framesLeft > 0) {
      --entry.framesLeft;
      ++i;
      continue;
    }
    ScriptHandle script = std::move(entry.script);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (!run(script.Get())) return false;
  }
  return true;
}
