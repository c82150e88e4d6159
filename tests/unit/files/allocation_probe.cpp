#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> largest{0};
std::atomic<int> probes{0};

}  // namespace

AllocationProbe::AllocationProbe() {
  largest = 0;
  ++probes;
}

AllocationProbe::~AllocationProbe() { --probes; }

size_t AllocationProbe::Largest() const { return largest; }

void AllocationProbe::Record(size_t size) {
  if (probes == 0) return;
  size_t seen = largest;
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
}

void* operator new(size_t size) {
  AllocationProbe::Record(size);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
