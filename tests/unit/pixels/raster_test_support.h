#pragma once
// Small buffers for rasteriser tests: a primitive is drawn with ADD and the colour (1, 1, 1,
// 255) onto transparent black, so that each pixel's red channel counts how often it was
// plotted, and the result is printed as rows of text: '.' never, '1' to '9' that many times.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/pixels/raster.h"
#include "graphics/pixels/rgba.h"

namespace testing_pixels {

constexpr RGBA kCounter = MakeRGBA(1, 1, 1, 255);
// The background for colour checks; no test draws this colour.
constexpr RGBA kBackground = MakeRGBA(1, 2, 3, 4);

struct Clip {
  int left, top, right, bottom;
};

class TestCanvas {
public:
  TestCanvas(int width, int height, RGBA fill)
      : width(width), pixels(size_t(width) * height, fill) {
    canvas = MakeCanvas(pixels.data(), width, height);
  }

  TestCanvas& SetClip(const Clip& clip) {
    canvas.left = clip.left;
    canvas.top = clip.top;
    canvas.right = clip.right;
    canvas.bottom = clip.bottom;
    return *this;
  }

  // The pixels may have been replaced since, so the canvas is pointed at them again.
  const Canvas& Get() {
    canvas.pixels = pixels.data();
    return canvas;
  }
  RGBA At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  int Width() const { return width; }
  int Height() const { return int(pixels.size()) / width; }
  const std::vector<RGBA>& Pixels() const { return pixels; }
  std::vector<RGBA>& Pixels() { return pixels; }

private:
  int width;
  std::vector<RGBA> pixels;
  Canvas canvas;
};

// Rows of a picture joined by line feeds.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string text;
  for (const char* row : rows) {
    text += row;
    text += '\n';
  }
  return text;
}

inline std::string CountPicture(const TestCanvas& canvas) {
  std::string text;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const int count = canvas.At(x, y).red;
      text += count == 0 ? '.' : count < 10 ? char('0' + count) : '#';
    }
    text += '\n';
  }
  return text;
}

// draw(canvas, colour, mode) on a width x height buffer, optionally clipped.
template <typename Draw>
std::string CountPlots(int width, int height, Draw&& draw) {
  TestCanvas canvas(width, height, MakeRGBA(0, 0, 0, 0));
  draw(canvas.Get(), kCounter, int(ADD));
  return CountPicture(canvas);
}

template <typename Draw>
std::string CountPlots(int width, int height, const Clip& clip, Draw&& draw) {
  TestCanvas canvas(width, height, MakeRGBA(0, 0, 0, 0));
  canvas.SetClip(clip);
  draw(canvas.Get(), kCounter, int(ADD));
  return CountPicture(canvas);
}

using ColorMap = std::map<std::pair<int, int>, RGBA>;

// draw(canvas, mode) with REPLACE onto kBackground; the colour of every pixel it changed.
template <typename Draw>
ColorMap DrawnColors(int width, int height, Draw&& draw) {
  TestCanvas canvas(width, height, kBackground);
  draw(canvas.Get(), int(REPLACE));
  ColorMap drawn;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (canvas.At(x, y) != kBackground) {
        drawn[{x, y}] = canvas.At(x, y);
      }
    }
  }
  return drawn;
}

}  // namespace testing_pixels
