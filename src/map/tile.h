#pragma once
// One picture of a tileset with its animation link, name and obstruction segments.
#include <string>
#include <utility>
#include <vector>

#include "graphics/pixels/rgba.h"
#include "map/obstruction_map.h"

class Tile {
public:
  // A tile of the given size (both 0 or more): every pixel opaque black, not animated, next tile and delay 0,
  // no name and no obstruction segments.
  Tile(int width, int height);
  // The same with the pixels copied from width x height RGBA quadruples, rows from the top.
  Tile(int width, int height, const void* rgbaBytes);

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  // width x height pixels, rows from the top, no gaps.
  RGBA* GetPixels() { return pixels.data(); }
  const RGBA* GetPixels() const { return pixels.data(); }

  bool IsAnimated() const { return animated; }
  void SetAnimated(bool value) { animated = value; }
  // Carried through files for editors; the engine does not use it.
  bool GetEditorFlag() const { return editorFlag; }
  void SetEditorFlag(bool value) { editorFlag = value; }
  // The tile shown after this one in an animation.
  int GetNextTile() const { return nextTile; }
  void SetNextTile(int value) { nextTile = value; }
  // The number of updates this tile is shown for in an animation.
  int GetDelay() const { return delay; }
  void SetDelay(int value) { delay = value; }
  const std::string& GetName() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  ObstructionMap& GetObstructionMap() { return obstruction; }
  const ObstructionMap& GetObstructionMap() const { return obstruction; }

private:
  int width;
  int height;
  std::vector<RGBA> pixels;
  bool animated = false;
  bool editorFlag = false;
  int nextTile = 0;
  int delay = 0;
  std::string name;
  ObstructionMap obstruction;
};
