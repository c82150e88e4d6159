#include "map/person_draw_list.h"

#include <algorithm>
#include <cstdint>

#include "map/view_arithmetic.h"

namespace {

// The copies of a picture at `position` along one axis: the first one is the copy whose far
// edge (position + frame) lies in 1..spacing, and copies follow every `spacing` pixels while
// they start before the screen's end plus a frame.
struct CopyRun {
  int64_t first;
  int64_t count;
};

CopyRun Copies(int position, int spacing, int frame, int screen) {
  const int64_t edge = int64_t(position) + frame;
  int64_t wrapped = edge % spacing;
  if (wrapped <= 0) {
    wrapped += spacing;
  }
  const int64_t first = wrapped - frame;
  const int64_t end = int64_t(screen) + frame;
  const int64_t count = first < end ? (end - first + spacing - 1) / spacing : 0;
  return {first, count};
}

}  // namespace

Quad PersonDrawEntry::Corners() const {
  if (rotated) {
    return RotatedRectangle(x, y, width, height, angle);
  }
  return UprightRectangle(x, y, width, height);
}

void AppendRepeatedCopies(const PersonDrawEntry& entry, const RepeatArea& area,
                          std::vector<PersonDrawEntry>& list) {
  if (area.mapWidth <= 0 || area.mapHeight <= 0) {
    list.push_back(entry);
    list.back().sortKey = entry.y;
    return;
  }
  const CopyRun columns = Copies(entry.x, area.mapWidth, area.frameWidth, area.screenWidth);
  const CopyRun rows = Copies(entry.y, area.mapHeight, area.frameHeight, area.screenHeight);
  for (int64_t j = 0; j < rows.count; ++j) {
    for (int64_t i = 0; i < columns.count; ++i) {
      PersonDrawEntry copy = entry;
      copy.x = ClampToCoordinate(columns.first + i * area.mapWidth);
      copy.y = ClampToCoordinate(rows.first + j * area.mapHeight);
      copy.sortKey = copy.y;
      list.push_back(copy);
    }
  }
}

void SortDrawList(std::vector<PersonDrawEntry>& list) {
  std::stable_sort(
      list.begin(), list.end(),
      [](const PersonDrawEntry& a, const PersonDrawEntry& b) { return a.sortKey < b.sortKey; });
}
