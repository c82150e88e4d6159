/*
 * Replaces the global operator new and delete so that the size of a block is added to a shared
 * atomic total when it is made and taken off when it is freed, while a second counter follows the
 * highest total. Constructing a meter copies the current total into the baseline and the peak, and
 * PeakBytes returns their difference. The counters belong to the whole program, so a new meter
 * restarts the measurement of one already running.
 */
#include "map/allocation_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Every block carries its size in front of it, so that delete can count what it frees.
constexpr size_t kPrefix = alignof(std::max_align_t);

std::atomic<size_t> held{0};
std::atomic<size_t> peak{0};
std::atomic<size_t> baseline{0};

void* Allocate(size_t size) {
  char* block = static_cast<char*>(std::malloc(size + kPrefix));
  if (!block) {
    return nullptr;
  }
  *reinterpret_cast<size_t*>(block) = size;
  const size_t now = held.fetch_add(size) + size;
  size_t highest = peak.load();
  // A failed exchange reloads highest, so the loop ends once this total is stored or another
  // thread has stored one at least as high.
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
  return block + kPrefix;
}

void* AllocateOrThrow(size_t size) {
  void* block = Allocate(size);
  if (!block) {
    throw std::bad_alloc();
  }
  return block;
}

void Release(void* pointer) {
  if (!pointer) {
    return;
  }
  char* block = static_cast<char*>(pointer) - kPrefix;
  held.fetch_sub(*reinterpret_cast<size_t*>(block));
  std::free(block);
}

}  // namespace

AllocationMeter::AllocationMeter() {
  baseline = held.load();
  peak = baseline.load();
}

AllocationMeter::~AllocationMeter() = default;

size_t AllocationMeter::PeakBytes() const { return peak.load() - baseline.load(); }

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
