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

// Every form of the single-object new and delete is replaced, so that whatever form a caller
// (the video driver's nothrow new included) allocates with, its delete frees the same way.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  AllocationProbe::Record(size);
  return std::malloc(size ? size : 1);
}

void* operator new(size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
