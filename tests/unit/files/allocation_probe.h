#pragma once
// The largest single allocation made through operator new while a probe lives, so a test can
// show that a lying size was refused before its memory was asked for. The test programs that
// use it link allocation_probe.cpp, which replaces the global operator new.
#include <cstddef>

class AllocationProbe {
public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  size_t Largest() const;
  // Counts an allocation made past operator new (SDL's, for instance).
  static void Record(size_t size);
};
