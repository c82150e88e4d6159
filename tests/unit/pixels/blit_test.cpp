// Rectangle and quadrilateral blits.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "graphics/pixels/blend.h"
#include "graphics/pixels/raster.h"
#include "pixels/pixel_printer.h"
#include "pixels/raster_test_support.h"

namespace {

using namespace testing_pixels;

RGBA RandomPixel(std::mt19937& random) {
  const uint32_t bits = random();
  return MakeRGBA(bits & 255, (bits >> 8) & 255, (bits >> 16) & 255, bits >> 24);
}

// Pixels are in row order, so a w by h image has pixel (u, v) at index v * w + u.
std::vector<RGBA> RandomPixels(std::mt19937& random, int count) {
  std::vector<RGBA> pixels(count);
  for (RGBA& p : pixels) p = RandomPixel(random);
  return pixels;
}

// A source whose pixel (u, v) is (u, v, 0, 255), so a destination pixel tells where it came
// from.
std::vector<RGBA> CoordinateImage(int width, int height) {
  // The coordinates are stored in 8-bit channels, so neither side may exceed 256 or different
  // pixels would look alike.
  std::vector<RGBA> pixels;
  for (int v = 0; v < height; ++v) {
    for (int u = 0; u < width; ++u) {
      pixels.push_back(MakeRGBA(u, v, 0, 255));
    }
  }
  return pixels;
}

TEST(Blit, CopiesTheClippedRectangleThroughTheOperator) {
  std::mt19937 random(2);
  // The edges are inclusive: the first clip is the whole 10 by 8 canvas, the second a smaller area
  // inside it.
  const Clip clips[] = {{0, 0, 9, 7}, {2, 1, 6, 5}};
  // The 5 by 4 source hangs over the top left at (-3, -2) and over the right edge at (6, 4), while
  // (-10, 0) and (2, 9) put it wholly outside the canvas.
  const int places[][2] = {{0, 0}, {-3, -2}, {6, 4}, {-10, 0}, {2, 9}, {1, 1}};
  for (const Clip& clip : clips) {
    for (const auto& place : places) {
      for (int mode : {int(BLEND), int(REPLACE), int(SUBTRACT)}) {
        const std::vector<RGBA> source = RandomPixels(random, 5 * 4);
        TestCanvas canvas(10, 8, MakeRGBA(0, 0, 0, 0));
        canvas.Pixels() = RandomPixels(random, 10 * 8);
        canvas.SetClip(clip);
        std::vector<RGBA> expected = canvas.Pixels();
        for (int y = clip.top; y <= clip.bottom; ++y) {
          for (int x = clip.left; x <= clip.right; ++x) {
            // Going back from the destination gives the source pixel: placed at (-3, -2), canvas
            // pixel (0, 0) reads source (3, 2), index 2 * 5 + 3 = 13. Clipping therefore drops
            // pixels but does not shift the rest.
            const int u = x - place[0], v = y - place[1];
            if (u >= 0 && u < 5 && v >= 0 && v < 4) {
              BlendPixel(expected[y * 10 + x], source[v * 5 + u], mode);
            }
          }
        }
        // Saved before the plain blit changes the canvas, so that the masked blit can start from
        // the same pixels.
        std::vector<RGBA> masked = canvas.Pixels();
        Blit(canvas.Get(), SourceImage{source.data(), 5, 4}, place[0], place[1], mode);
        ASSERT_EQ(canvas.Pixels(), expected) << place[0] << ", " << place[1] << " mode " << mode;

        // The masked blit goes through the same rectangle.
        const RGBA mask = MakeRGBA(200, 100, 50, 150);
        std::vector<RGBA> expectedMasked = masked;
        canvas.Pixels() = masked;
        for (int y = clip.top; y <= clip.bottom; ++y) {
          for (int x = clip.left; x <= clip.right; ++x) {
            const int u = x - place[0], v = y - place[1];
            if (u >= 0 && u < 5 && v >= 0 && v < 4) {
              BlendMasked(expectedMasked[y * 10 + x], source[v * 5 + u], mask, INVERT, mode);
            }
          }
        }
        BlitMasked(canvas.Get(), SourceImage{source.data(), 5, 4}, place[0], place[1], mask,
                   INVERT, mode);
        ASSERT_EQ(canvas.Pixels(), expectedMasked) << place[0] << ", " << place[1];
      }
    }
  }
}

// The hints may only choose a shorter way to the same result. The canvas drawn without them
// supplies the expected pixels, in every mode.
TEST(Blit, OpaqueAndTransparentHintsGiveTheSameBytes) {
  std::mt19937 random(4);
  std::vector<RGBA> opaque = RandomPixels(random, 64), transparent = opaque;
  for (RGBA& p : opaque) p.alpha = 255;
  for (RGBA& p : transparent) p.alpha = 0;
  const int corners[2][4] = {{1, 9, 8, 0}, {0, 7, 10, 2}};
  for (int mode = 0; mode < kNumBlendModes; ++mode) {
    for (const std::vector<RGBA>* pixels : {&opaque, &transparent}) {
      const std::vector<RGBA> dest = RandomPixels(random, 12 * 12);
      TestCanvas plain(12, 12, MakeRGBA(0, 0, 0, 0)), hinted(12, 12, MakeRGBA(0, 0, 0, 0));
      plain.Pixels() = hinted.Pixels() = dest;
      SourceImage source{pixels->data(), 8, 8};
      Blit(plain.Get(), source, 2, 3, mode);
      // Drawn on top of the rectangle from the call before, so the hinted canvas has to repeat
      // both calls in the same order.
      TransformBlit(plain.Get(), source, corners[0], corners[1], mode);
      // Comparing addresses tells which of the two images this pass uses, so each hint is set only
      // where it is true of all 64 pixels.
      source.opaque = pixels == &opaque;
      source.transparent = pixels == &transparent;
      Blit(hinted.Get(), source, 2, 3, mode);
      TransformBlit(hinted.Get(), source, corners[0], corners[1], mode);
      ASSERT_EQ(hinted.Pixels(), plain.Pixels()) << "mode " << mode;
    }
  }
}

// A surface may be blitted onto itself: an opaque row of any width, copied a few pixels to
// the left or the right of where it lies, comes out as if it were copied through a buffer.
TEST(Blit, AnOpaqueRowCopiedOntoItselfComesOutWhole) {
  std::mt19937 random(11);
  for (int width = 1; width <= 20; ++width) {
    // The row starts at pixel 6, so with shifts of -5 to 5 and widths up to 20 the copy stays
    // within pixels 1 to 30 of the 32 and is never clipped.
    for (int shift = -5; shift <= 5; ++shift) {
      TestCanvas canvas(32, 1, MakeRGBA(0, 0, 0, 0));
      canvas.Pixels() = RandomPixels(random, 32);
      // With alpha 255 throughout, BLEND amounts to a copy and the opaque flag given below is
      // true.
      for (RGBA& p : canvas.Pixels()) p.alpha = 255;
      std::vector<RGBA> expected = canvas.Pixels();
      // Reads the untouched canvas and writes to a separate vector, so overlap cannot affect the
      // expected row.
      std::copy_n(canvas.Pixels().begin() + 6, width, expected.begin() + 6 + shift);
      // The source points into the canvas itself. With a shift of 1, copying pixel by pixel from
      // the left would read pixels already overwritten and repeat the first one.
      const SourceImage source{canvas.Pixels().data() + 6, width, 1, true, false};
      Blit(canvas.Get(), source, 6 + shift, 0, BLEND);
      ASSERT_EQ(canvas.Pixels(), expected) << "width " << width << ", shift " << shift;
    }
  }
}

// The quadrilateral blit written out plainly, a division for every pixel.
void PlainTransformBlit(TestCanvas& canvas, const std::vector<RGBA>& source, int w, int h,
                        const int x[4], const int y[4], int mode) {
  // For each row, finds the leftmost and rightmost crossing of the four edges along with their
  // source coordinates, then interpolates between the two. All divisions are on integers and drop
  // the fraction, and the exact comparisons below depend on that.
  const Canvas& c = canvas.Get();
  struct End {
    int x, y, u, v;
  };
  // The corners go round the source from its top left, and w - 1 and h - 1 make the far corners
  // land on the last column and row instead of one past them.
  const End corners[4] = {{x[0], y[0], 0, 0}, {x[1], y[1], w - 1, 0},
                          {x[2], y[2], w - 1, h - 1}, {x[3], y[3], 0, h - 1}};
  // A shape wholly above or below the clip still clamps to one row, but no edge reaches that row,
  // so nothing is found and nothing is drawn.
  const int top = std::clamp(*std::min_element(y, y + 4), c.top, c.bottom);
  const int bottom = std::clamp(*std::max_element(y, y + 4), c.top, c.bottom);
  for (int row = top; row <= bottom; ++row) {
    bool found = false;
    int lx = 0, lu = 0, lv = 0, rx = 0, ru = 0, rv = 0;
    for (int i = 0; i < 4; ++i) {
      End a = corners[i], b = corners[(i + 1) % 4];
      // Ordering the ends from top to bottom makes an edge give the same rounding whichever way
      // round it is listed.
      if (a.y > b.y) std::swap(a, b);
      if (row < a.y || row > b.y) continue;
      int ex = a.x, eu = a.u, ev = a.v;
      // A level edge would divide by zero, so it contributes only its first corner; the next edge
      // around the shape touches the same row and supplies the other.
      if (a.y != b.y) {
        ex = a.x + (b.x - a.x) * (row - a.y) / (b.y - a.y);
        eu = a.u + (b.u - a.u) * (row - a.y) / (b.y - a.y);
        ev = a.v + (b.v - a.v) * (row - a.y) / (b.y - a.y);
      }
      // The strict comparison keeps the first edge when two cross at the same x, which decides the
      // source pixel where edges of a twisted shape meet.
      if (!found || ex < lx) lx = ex, lu = eu, lv = ev;
      if (!found || ex > rx) rx = ex, ru = eu, rv = ev;
      found = true;
    }
    if (!found) continue;
    const int start = std::clamp(lx, c.left, c.right), end = std::clamp(rx, c.left, c.right);
    // Drops spans one pixel wide, as well as those that clamp to a single column. Whenever end is
    // greater than start, rx is also greater than lx, so the divisions below cannot be by zero.
    if (end <= start) continue;
    for (int px = start; px <= end; ++px) {
      // Measured from the unclipped lx, so clipping does not slide the image: with lx = -2, rx = 6
      // and u running from 0 to 8, pixel 0 shows u = 2.
      const int u = lu + (ru - lu) * (px - lx) / (rx - lx);
      const int v = lv + (rv - lv) * (px - lx) / (rx - lx);
      BlendPixel(canvas.Pixels()[row * canvas.Width() + px], source[v * w + u], mode);
    }
  }
}

TEST(TransformBlit, OnePixelWideQuadrilateralsDrawNothing) {
  const std::vector<RGBA> source = CoordinateImage(4, 4);
  const int shapes[][2][4] = {{{0, 0, 0, 0}, {0, 0, 9, 9}},  // a vertical line
                              {{3, 3, 3, 3}, {1, 1, 6, 6}},
                              {{2, 2, 2, 2}, {2, 2, 2, 2}}};  // a point
  for (const auto& shape : shapes) {
    TestCanvas canvas(10, 10, kBackground);
    TransformBlit(canvas.Get(), SourceImage{source.data(), 4, 4}, shape[0], shape[1], REPLACE);
    EXPECT_EQ(canvas.Pixels(), std::vector<RGBA>(100, kBackground));
  }
}

TEST(TransformBlit, SourceSizedRectangleMapsPixelForPixel) {
  const std::vector<RGBA> source = CoordinateImage(5, 3);
  // The corners are inclusive, so 2 to 6 is 5 pixels and 1 to 3 is 3 rows, the size of the source.
  // The step is then exactly one: u = 4 * (px - 2) / 4.
  const int x[4] = {2, 6, 6, 2}, y[4] = {1, 1, 3, 3};
  TestCanvas canvas(9, 5, kBackground);
  TransformBlit(canvas.Get(), SourceImage{source.data(), 5, 3}, x, y, REPLACE);
  for (int py = 0; py < 5; ++py) {
    for (int px = 0; px < 9; ++px) {
      const bool covered = px >= 2 && px <= 6 && py >= 1 && py <= 3;
      EXPECT_EQ(canvas.At(px, py), covered ? MakeRGBA(px - 2, py - 1, 0, 255) : kBackground)
          << px << ", " << py;
    }
  }
}

// One source has no width and the other no height, and both have null pixels, so the blits must
// return before reading any.
TEST(TransformBlit, ZeroSizedSourceDrawsNothing) {
  const int x[4] = {0, 5, 5, 0}, y[4] = {0, 0, 5, 5};
  TestCanvas canvas(6, 6, kBackground);
  TransformBlit(canvas.Get(), SourceImage{nullptr, 0, 4}, x, y, REPLACE);
  TransformBlitMasked(canvas.Get(), SourceImage{nullptr, 4, 0}, x, y, kBackground, BLEND, BLEND);
  EXPECT_EQ(canvas.Pixels(), std::vector<RGBA>(36, kBackground));
}

TEST(TransformBlit, RandomQuadrilateralsMatchThePlainMapping) {
  std::mt19937 random(31);
  const Clip clips[] = {{0, 0, 23, 19}, {3, 2, 18, 15}};
  for (int round = 0; round < 2000; ++round) {
    const int w = 1 + int(random() % 9), h = 1 + int(random() % 9);
    const std::vector<RGBA> source = RandomPixels(random, w * h);
    int x[4], y[4];
    for (int i = 0; i < 4; ++i) {
      // Corners range over -8 to 31 and -7 to 26 around a 24 by 20 canvas, so shapes may hang over
      // any side, cross themselves or miss the canvas. The corner order is random too.
      x[i] = int(random() % 40) - 8;
      y[i] = int(random() % 34) - 7;
    }
    // Three modes against two clips pair up in all six ways as the rounds go by.
    const int mode = round % 3 == 0 ? REPLACE : round % 3 == 1 ? BLEND : ADD;
    const Clip& clip = clips[round % 2];
    const std::vector<RGBA> dest = RandomPixels(random, 24 * 20);
    TestCanvas expected(24, 20, MakeRGBA(0, 0, 0, 0)), actual(24, 20, MakeRGBA(0, 0, 0, 0));
    expected.Pixels() = actual.Pixels() = dest;
    expected.SetClip(clip);
    actual.SetClip(clip);
    PlainTransformBlit(expected, source, w, h, x, y, mode);
    TransformBlit(actual.Get(), SourceImage{source.data(), w, h}, x, y, mode);
    ASSERT_EQ(actual.Pixels(), expected.Pixels()) << "round " << round;
  }
}

TEST(TransformBlit, MaskedMatchesTheMaskedOperatorOnTheSamePixels) {
  std::mt19937 random(37);
  const std::vector<RGBA> source = RandomPixels(random, 7 * 5);
  // The corners at x = -2, y = -1 and y = 14 lie outside the 16 by 14 canvas, so the masked blit
  // is clipped too.
  const int x[4] = {1, 15, 12, -2}, y[4] = {-1, 3, 14, 9};
  const RGBA mask = MakeRGBA(30, 200, 90, 170);
  TestCanvas coords(16, 14, kBackground), masked(16, 14, MakeRGBA(0, 0, 0, 0));
  masked.Pixels() = RandomPixels(random, 16 * 14);
  std::vector<RGBA> expected = masked.Pixels();
  // Where each destination pixel samples the source, found with a coordinate image.
  const std::vector<RGBA> where = CoordinateImage(7, 5);
  TransformBlit(coords.Get(), SourceImage{where.data(), 7, 5}, x, y, REPLACE);
  for (size_t i = 0; i < expected.size(); ++i) {
    const RGBA at = coords.Pixels()[i];
    // A pixel still in the background colour was not covered. This holds only while kBackground
    // differs from every colour the coordinate image can contain.
    if (at != kBackground) {
      // Green holds the source row and red the column, which gives the index in a source 7 pixels
      // wide.
      BlendMasked(expected[i], source[at.green * 7 + at.red], mask, SUBTRACT, BLEND);
    }
  }
  TransformBlitMasked(masked.Get(), SourceImage{source.data(), 7, 5}, x, y, mask, SUBTRACT,
                      BLEND);
  EXPECT_EQ(masked.Pixels(), expected);
}

TEST(TransformBlit, LongSpansCrossTheGatherBuffer) {
  // Wider than one gathered chunk, stretched and mirrored.
  const std::vector<RGBA> source = CoordinateImage(200, 2);
  // The first corner is on the right, so the image is mirrored: u falls from 199 at pixel 0 to 0
  // at pixel 599. At pixel 300 it is 199 - 199 * 300 / 599 = 100, with the quotient cut to 99.
  const int x[4] = {599, 0, 0, 599}, y[4] = {0, 0, 1, 1};
  TestCanvas expected(600, 2, kBackground), actual(600, 2, kBackground);
  PlainTransformBlit(expected, source, 200, 2, x, y, REPLACE);
  TransformBlit(actual.Get(), SourceImage{source.data(), 200, 2}, x, y, REPLACE);
  EXPECT_EQ(actual.Pixels(), expected.Pixels());
}

}  // namespace
