// The layer's defaults and its resize rule.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "map/map_layer.h"

namespace {

// Checks a MapLayer's starting values and how Resize and Fill treat its cells. Numbered supplies a
// 3 x 2 layer whose six cells all differ, so a cell that was moved or lost shows by its value.
// Cells copies the grid row by row, so a result is compared as one vector.
std::vector<int> Cells(const MapLayer& layer) {
  return std::vector<int>(layer.GetTiles(), layer.GetTiles() + layer.GetWidth() * layer.GetHeight());
}

// A 3 x 2 layer holding 1 2 3 / 4 5 6.
MapLayer Numbered() {
  MapLayer layer;
  EXPECT_TRUE(layer.Resize(3, 2));
  for (int i = 0; i < 6; ++i) {
    // For i = 4 this sets column 1 of row 1 to 5.
    layer.SetTile(i % 3, i / 3, i + 1);
  }
  return layer;
}

TEST(MapLayer, ANewLayerHasTheDefaults) {
  const MapLayer layer;
  EXPECT_EQ(layer.GetName(), "");
  EXPECT_EQ(layer.GetWidth(), 0);
  EXPECT_EQ(layer.GetHeight(), 0);
  EXPECT_FALSE(layer.IsParallax());
  EXPECT_EQ(layer.GetParallaxX(), 1.0f);
  EXPECT_EQ(layer.GetParallaxY(), 1.0f);
  EXPECT_EQ(layer.GetScrollingX(), 0.0f);
  EXPECT_EQ(layer.GetScrollingY(), 0.0f);
  EXPECT_TRUE(layer.IsVisible());
  EXPECT_FALSE(layer.IsReflective());
  EXPECT_EQ(layer.GetObstructionMap().GetNumSegments(), 0);
}

TEST(MapLayer, ResizingKeepsTheCellsInsideBothGridsAndZeroesTheRest) {
  struct Case {
    int width, height;
    std::vector<int> cells;
  };
  // Cells keep their column and row, not their place in the array: at 4 x 3 the 4 moves from index
  // 3 to index 4. A width of 0 is accepted, and the height of 4 is still stored.
  const Case cases[] = {
      {3, 2, {1, 2, 3, 4, 5, 6}},
      {4, 3, {1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0, 0}},
      {2, 2, {1, 2, 4, 5}},
      {1, 3, {1, 4, 0}},
      {5, 1, {1, 2, 3, 0, 0}},
      {0, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    MapLayer layer = Numbered();
    ASSERT_TRUE(layer.Resize(c.width, c.height));
    EXPECT_EQ(layer.GetWidth(), c.width);
    EXPECT_EQ(layer.GetHeight(), c.height);
    EXPECT_EQ(Cells(layer), c.cells);
  }
}

TEST(MapLayer, AResizeThatCannotBeMadeLeavesTheLayerUnchanged) {
  // Covers a negative value for each side and a cell count far beyond the range of int.
  for (const auto& size : {std::pair<int, int>{-1, 2}, {2, -1}, {INT_MAX, INT_MAX}}) {
    MapLayer layer = Numbered();
    EXPECT_FALSE(layer.Resize(size.first, size.second));
    EXPECT_EQ(layer.GetWidth(), 3);
    EXPECT_EQ(layer.GetHeight(), 2);
    EXPECT_EQ(Cells(layer), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(MapLayer, FillSetsEveryCell) {
  MapLayer layer = Numbered();
  layer.Fill(7);
  EXPECT_EQ(Cells(layer), std::vector<int>(6, 7));
}

}  // namespace
