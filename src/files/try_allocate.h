#pragma once
// Growing a container to a size that comes from a file or a script. The engine is built with
// exceptions only for this: a size that cannot be had becomes a false result instead of
// ending the process.
#include <cstddef>
#include <new>
#include <stdexcept>

// Runs `allocate`; false when it could not have the memory it asked for. What `allocate`
// changes before it fails is the caller's to undo.
template <typename Allocate>
bool TryAllocate(Allocate&& allocate) {
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// `container` holds `size` elements, the new ones copies of `fill`. False, with `container`
// unchanged, when the memory cannot be had.
template <typename Container>
bool TryResize(Container& container, size_t size,
               const typename Container::value_type& fill = typename Container::value_type()) {
  return TryAllocate([&] { container.resize(size, fill); });
}
