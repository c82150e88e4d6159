#include "screen_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display.h"

namespace {

// The inclusive span first ... first + length - 1 cut to 0 ... limit - 1; an empty result
// has last = first - 1, with first inside 0 ... limit.
struct Span {
  int first, last;
};

Span CutSpan(int first, int length, int limit) {
  const int64_t from = std::clamp<int64_t>(first, 0, limit);
  const int64_t to = std::min<int64_t>(int64_t(first) + length - 1, int64_t(limit) - 1);
  return {int(from), int(std::max<int64_t>(to, from - 1))};
}

// Every frame draws over the back buffer several times, and it starts each frame with cold
// caches after the frame clock's sleep: on 2 MiB pages the buffer needs a few address
// translations instead of one per 4 KiB. Null when the memory cannot be had.
RGBA* AllocateOnHugePages(size_t count) {
  constexpr size_t kHugePage = size_t(2) << 20;
  const size_t bytes = (count * sizeof(RGBA) + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = std::aligned_alloc(kHugePage, bytes);
  // Only a hint: without such pages the buffer works the same.
  if (memory) madvise(memory, bytes, MADV_HUGEPAGE);
  return static_cast<RGBA*>(memory);
}

}  // namespace

bool CScreenBuffer::Create(int newWidth, int newHeight) {
  Release();
  if (newWidth <= 0 || newHeight <= 0 || newWidth > kMaxWindowSide ||
      newHeight > kMaxWindowSide) {
    return false;
  }
  const size_t count = size_t(newWidth) * size_t(newHeight);
  pixels.reset(AllocateOnHugePages(count));
  if (!pixels) return false;
  std::fill_n(pixels.get(), count, MakeRGBA(0, 0, 0, 255));
  width = newWidth;
  height = newHeight;
  canvas = MakeCanvas(pixels.get(), width, height);
  return true;
}

void CScreenBuffer::Release() {
  pixels.reset();
  width = height = 0;
  canvas = MakeCanvas(nullptr, 0, 0);
}

void CScreenBuffer::SetClip(const ScreenRect& clip) {
  if (!pixels) return;
  const Span columns = CutSpan(clip.x, clip.width, width);
  const Span rows = CutSpan(clip.y, clip.height, height);
  canvas.left = columns.first;
  canvas.right = columns.last;
  canvas.top = rows.first;
  canvas.bottom = rows.last;
}

ScreenRect CScreenBuffer::GetClip() const {
  return {canvas.left, canvas.top, canvas.right - canvas.left + 1, canvas.bottom - canvas.top + 1};
}

ScreenRect CScreenBuffer::ClampToScreen(const ScreenRect& area) const {
  const Span columns = CutSpan(area.x, area.width, width);
  const Span rows = CutSpan(area.y, area.height, height);
  return {columns.first, rows.first, columns.last - columns.first + 1, rows.last - rows.first + 1};
}

void CScreenBuffer::Grab(const ScreenRect& area, RGBA* out) const {
  const ScreenRect part = ClampToScreen(area);
  if (!out || part.width <= 0 || part.height <= 0) return;
  // The part's place in `out`: its offset from the area's corner.
  const size_t column = size_t(int64_t(part.x) - area.x);
  const size_t firstRow = size_t(int64_t(part.y) - area.y);
  for (int row = 0; row < part.height; ++row) {
    const RGBA* from = pixels.get() + size_t(part.y + row) * width + part.x;
    RGBA* to = out + (firstRow + row) * size_t(area.width) + column;
    std::memcpy(to, from, size_t(part.width) * sizeof(RGBA));
  }
}
