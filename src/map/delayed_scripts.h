#pragma once
// Scripts queued to run after a number of updates, in the order they were queued.
#include <cstdint>
#include <functional>
#include <vector>

#include "map/script_handle.h"

class DelayedScripts {
public:
  // Queues `script` to run in the (frames + 1)-th update from now (the next one for frames 0
  // or less).
  void Add(int frames, ScriptHandle script);
  void Clear() { entries.clear(); }
  int GetCount() const { return static_cast<int>(entries.size()); }

  // One update: every entry that was queued before the update began counts down one frame, in
  // queue order; an entry that had no frames left leaves the queue and `run` runs its script,
  // which is released afterwards. Stops at the first run that fails, giving false. The
  // scripts run may queue more (they wait for a later update) or empty the queue.
  bool Advance(const std::function<bool(CScript*)>& run);

private:
  struct Entry {
    int framesLeft;
    uint64_t serial;  // the order of queuing
    ScriptHandle script;
  };
  std::vector<Entry> entries;
  uint64_t nextSerial = 0;
};
