// Draws the system arrow images into a folder: arrow.png (the pointer), uparrow.png and
// downarrow.png (the scroll marks). Usage: make_system_images <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/image_codec.h"

namespace {

// One picture as rows of characters: 'X' outline, '#' fill, anything else transparent.
using Picture = std::vector<std::string>;

// Rows run from top to bottom, 11 characters wide and 17 rows high. Every row must keep the same
// length, since SavePicture takes the width from the first row alone.
const Picture kPointer = {
    "X..........",
    "XX.........",
    "X#X........",
    "X##X.......",
    "X###X......",
    "X####X.....",
    "X#####X....",
    "X######X...",
    "X#######X..",
    "X########X.",
    "X#####XXXXX",
    "X##X##X....",
    "X#X.X##X...",
    "XX..X##X...",
    "X....X##X..",
    ".....X##X..",
    "......XX...",
};

// 16 wide and 8 high, with the same shape left and right of the middle, so turning the row order
// around is enough to make the down arrow.
const Picture kUpArrow = {
    ".......XX.......",
    "......X##X......",
    ".....X####X.....",
    "....X######X....",
    "...X########X...",
    "..X##########X..",
    ".X############X.",
    "XXXXXXXXXXXXXXXX",
};

constexpr RGBA kOutline = MakeRGBA(0, 0, 0, 255);
constexpr RGBA kFill = MakeRGBA(255, 255, 255, 255);
constexpr RGBA kClear = MakeRGBA(0, 0, 0, 0);

Picture FlippedVertically(const Picture& picture) {
  return Picture(picture.rbegin(), picture.rend());
}

// The picture needs at least one row, because front() is read without a test. Rows of unequal
// length would make the pixel count differ from width * height, the size SaveImageFile is told.
bool SavePicture(const std::string& path, const Picture& picture) {
  int height = int(picture.size());
  int width = int(picture.front().size());
  std::vector<RGBA> pixels;
  pixels.reserve(size_t(width) * height);
  for (const std::string& row : picture) {
    for (char c : row) pixels.push_back(c == 'X' ? kOutline : c == '#' ? kFill : kClear);
  }
  if (SaveImageFile(path.c_str(), width, height, pixels.data())) return true;
  std::fprintf(stderr, "make_system_images: could not write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_system_images <folder>\n");
    return 2;
  }
  std::string folder = argv[1];
  // The first failed save stops the chain: later pictures are not attempted, while those already
  // written stay in the folder.
  bool saved = SavePicture(folder + "/arrow.png", kPointer) &&
               SavePicture(folder + "/uparrow.png", kUpArrow) &&
               SavePicture(folder + "/downarrow.png", FlippedVertically(kUpArrow));
  return saved ? 0 : 1;
}
