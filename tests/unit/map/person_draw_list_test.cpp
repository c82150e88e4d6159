// The person draw list: copies on repeating maps and the stable order by sort key.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "map/person_draw_list.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;

// The positions stay in the order in which the copies are appended, so the comparisons below check
// the order too.
Positions Copies(int x, int y, const RepeatArea& area) {
  PersonDrawEntry entry;
  entry.x = x;
  entry.y = y;
  // No case places a copy at y 12345, so the check in the loop fails if a copy just carries over
  // the entry's key.
  entry.sortKey = 12345;
  std::vector<PersonDrawEntry> list;
  AppendRepeatedCopies(entry, area, list);
  Positions positions;
  for (const PersonDrawEntry& copy : list) {
    EXPECT_EQ(copy.sortKey, copy.y);
    positions.emplace_back(copy.x, copy.y);
  }
  return positions;
}

TEST(PersonDrawList, CopiesOnARepeatingMapCoverTheScreenRowByRow) {
  // Copies 100 pixels apart across and 80 down, a 16 x 32 frame, a 320 x 240 screen: copies
  // start where the frame's far edge lies in 1..100 (1..80) and end before 336 (272).
  const RepeatArea area = {100, 80, 16, 32, 320, 240};
  struct Case {
    const char* name;
    int x, y;
    Positions copies;
  };
  // For x 250 the far edge 266 falls by steps of 100 to 66, so the first copy stands at 50. For x
  // 84 it is 100 and stays; for x -16 it is 0 and moves up to 100, which gives 84 again. The upper
  // limit applies to a copy's position: a row at 250 is listed on a screen 240 high, because 250
  // is below 272.
  const Case cases[] = {
      {"a person on the screen", 50, 40,
       {{50, 40}, {150, 40}, {250, 40}, {50, 120}, {150, 120}, {250, 120}, {50, 200}, {150, 200},
        {250, 200}}},
      {"a person further right and up starts from its leftmost copy", 250, 10,
       {{50, 10}, {150, 10}, {250, 10}, {50, 90}, {150, 90}, {250, 90}, {50, 170}, {150, 170},
        {250, 170}, {50, 250}, {150, 250}, {250, 250}}},
      {"a frame ending exactly at a copy's spacing", 84, 48,
       {{84, 48}, {184, 48}, {284, 48}, {84, 128}, {184, 128}, {284, 128}, {84, 208},
        {184, 208}, {284, 208}}},
      {"a frame ending at the screen's left edge", -16, -32,
       {{84, 48}, {184, 48}, {284, 48}, {84, 128}, {184, 128}, {284, 128}, {84, 208},
        {184, 208}, {284, 208}}},
      {"a person far outside on the left starts at its first copy on the screen", -1000000, 40,
       {{0, 40}, {100, 40}, {200, 40}, {300, 40}, {0, 120}, {100, 120}, {200, 120}, {300, 120},
        {0, 200}, {100, 200}, {200, 200}, {300, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Copies(c.x, c.y, area), c.copies);
  }
}

TEST(PersonDrawList, CopiesOfMapsWithoutSizeOrFarLargerThanTheScreen) {
  EXPECT_EQ(Copies(50, 40, {0, 80, 16, 32, 320, 240}), (Positions{{50, 40}}));
  EXPECT_EQ(Copies(50, 40, {100, -1, 16, 32, 320, 240}), (Positions{{50, 40}}));
  // A map as wide as the largest int: the one copy lies far beyond the screen's right edge.
  EXPECT_EQ(Copies(2000000000, 40, {INT_MAX, 80, 16, 32, 320, 240}), Positions());
  // The next copy would lie at 10 + INT_MAX, beyond the range of int, so the copying has to end
  // without stepping there.
  EXPECT_EQ(Copies(10, 40, {INT_MAX, INT_MAX, 16, 32, 320, 240}), (Positions{{10, 40}}));
}

TEST(PersonDrawList, SortingKeepsTheOrderOfEqualKeys) {
  std::vector<PersonDrawEntry> list;
  const int keys[] = {5, 3, 5, 1, 3, -7};
  for (int i = 0; i < 6; ++i) {
    PersonDrawEntry entry;
    entry.sortKey = keys[i];
    entry.person = i;
    list.push_back(entry);
  }
  SortDrawList(list);
  std::vector<int> persons;
  for (const PersonDrawEntry& entry : list) {
    persons.push_back(entry.person);
  }
  // The two keys 3 came in as persons 1 and 4, the two keys 5 as 0 and 2. An unstable sort could
  // swap either pair.
  EXPECT_EQ(persons, (std::vector<int>{5, 3, 1, 4, 0, 2}));
}

TEST(PersonDrawList, EntriesAreDrawnOntoTheirRectangleTurnedWhenRotated) {
  PersonDrawEntry entry;
  entry.x = 10;
  entry.y = 20;
  entry.width = 30;
  entry.height = 40;
  entry.angle = 0.5;
  const Quad upright = entry.Corners();
  EXPECT_EQ(std::vector<int>(upright.x, upright.x + 4), (std::vector<int>{10, 40, 40, 10}));
  EXPECT_EQ(std::vector<int>(upright.y, upright.y + 4), (std::vector<int>{20, 20, 60, 60}));
  entry.rotated = true;
  const Quad turned = entry.Corners();
  // The turn is about the centre (25, 40). The top right corner comes to about (47.75, 29.64) and
  // is cut to (47, 29), not rounded.
  EXPECT_EQ(std::vector<int>(turned.x, turned.x + 4), (std::vector<int>{21, 47, 28, 2}));
  EXPECT_EQ(std::vector<int>(turned.y, turned.y + 4), (std::vector<int>{15, 29, 64, 50}));
}

}  // namespace
