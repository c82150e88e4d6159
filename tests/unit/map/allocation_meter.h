#pragma once
// Counts the bytes the program holds through operator new, so tests can bound what a reader
// makes from a file. The test program replaces the global operator new and delete
// (allocation_meter.cpp).
#include <cstddef>

class AllocationMeter {
public:
  // Starts measuring from what is held now.
  AllocationMeter();
  // The most bytes held at once since the start, above what was held then.
  size_t PeakBytes() const;
  ~AllocationMeter();

  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;
};
