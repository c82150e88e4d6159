#pragma once
// One layer of a map: a grid of tile indices with its display factors and obstruction map.
#include <string>
#include <utility>
#include <vector>

#include "map/obstruction_map.h"

class MapLayer {
public:
  // An empty layer: no name, 0 x 0 tiles, not parallax with factors 1.0, no scrolling,
  // visible, not reflective, no obstruction segments.
  MapLayer() = default;

  const std::string& GetName() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  // The size in tiles.
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  // The cell at column x and row y, both inside the layer.
  int GetTile(int x, int y) const { return tiles[size_t(y) * width + x]; }
  void SetTile(int x, int y, int tile) { tiles[size_t(y) * width + x] = tile; }
  // All width x height cells, row by row, top row first.
  int* GetTiles() { return tiles.data(); }
  const int* GetTiles() const { return tiles.data(); }

  // Gives the layer a new grid of width x height cells: each cell inside both the old and the
  // new grid keeps its index, every other cell holds 0. False, with the layer unchanged, when
  // a side is negative or the grid cannot be allocated.
  bool Resize(int newWidth, int newHeight);
  // Sets every cell to `tile`.
  void Fill(int tile);

  // A parallax layer scrolls by its own factors and is left out of the map's size.
  bool IsParallax() const { return parallax; }
  void SetParallax(bool value) { parallax = value; }
  float GetParallaxX() const { return parallaxX; }
  float GetParallaxY() const { return parallaxY; }
  void SetParallaxFactors(float x, float y) {
    parallaxX = x;
    parallaxY = y;
  }
  // Automatic scrolling in pixels per update.
  float GetScrollingX() const { return scrollingX; }
  float GetScrollingY() const { return scrollingY; }
  void SetScrolling(float x, float y) {
    scrollingX = x;
    scrollingY = y;
  }
  bool IsVisible() const { return visible; }
  void SetVisible(bool value) { visible = value; }
  bool IsReflective() const { return reflective; }
  void SetReflective(bool value) { reflective = value; }

  // Segments in layer pixels.
  ObstructionMap& GetObstructionMap() { return obstruction; }
  const ObstructionMap& GetObstructionMap() const { return obstruction; }

private:
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<int> tiles;
  bool parallax = false;
  float parallaxX = 1.0f;
  float parallaxY = 1.0f;
  float scrollingX = 0.0f;
  float scrollingY = 0.0f;
  bool visible = true;
  bool reflective = false;
  ObstructionMap obstruction;
};
