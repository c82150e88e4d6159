// CSurface: creation, size changes, grabs, blits and whole-pixel operations.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "graphics/surface.h"
#include "graphics/surface_memory.h"
#include "graphics/surface_test_support.h"

namespace {

struct SizeCase {
  int width, height;
  bool made;
};

// The three widths refused for size range from one row too many, 16384 by 16385, to products that
// no longer fit an int, so the check cannot rest on an int product.
TEST(Surface, CreateAcceptsEmptySizesAndRefusesNegativeAndHugeOnes) {
  const SizeCase cases[] = {
      {0, 10, true},
      {10, 0, true},
      {3, 2, true},
      {-1, 10, false},
      {10, -1, false},
      {100000, 100000, false},
      {INT_MAX, INT_MAX, false},
      {1 << 14, (1 << 14) + 1, false},
  };
  for (const SizeCase& c : cases) {
    CSurface surface;
    // A known 2 by 2 surface comes first, so that a refused create shows by the width staying 2
    // rather than turning 0 or half changed.
    ASSERT_TRUE(surface.Create(2, 2));
    EXPECT_EQ(surface.CreateFilled(c.width, c.height, MakeRGBA(1, 2, 3, 4)), c.made)
        << c.width << " by " << c.height;
    const int expectedWidth = c.made ? c.width : 2;
    EXPECT_EQ(surface.GetWidth(), expectedWidth) << "a failed create leaves the surface as it was";
  }
}

TEST(Surface, AllowedSizesStopAtThePixelCap) {
  EXPECT_TRUE(IsAllowedSize(kMaxSurfacePixels, 1));
  EXPECT_TRUE(IsAllowedSize(1 << 14, 1 << 14));
  EXPECT_FALSE(IsAllowedSize(kMaxSurfacePixels + 1, 1));
  EXPECT_FALSE(IsAllowedSize(1LL << 40, 1LL << 40));  // the product would overflow
  // A zero side makes the product 0, which passes even though the width alone is far over the cap.
  // The sign has to be tested apart from the product, because -1 by 0 also multiplies to 0 and is
  // still refused.
  EXPECT_TRUE(IsAllowedSize(1LL << 40, 0));
  EXPECT_FALSE(IsAllowedSize(-1, 0));
}

// A gate that admits pixel memory up to a limit and notes what it was asked.
struct LimitedGate {
  // In bytes, and compared with the whole amount the surface would hold after the change, not with
  // the increase.
  size_t limit;
  std::vector<std::pair<size_t, size_t>> asked;  // held, wanted

  // Static because the gate carries a plain function and an untyped owner pointer, which is cast
  // back here. The request is noted before the decision, so refused requests are counted too.
  static bool Admit(void* owner, size_t held, size_t wanted) {
    auto* gate = static_cast<LimitedGate*>(owner);
    gate->asked.emplace_back(held, wanted);
    return wanted <= gate->limit;
  }
  // The gate keeps this object's address, so the object must stay where it is for as long as a
  // surface may ask it.
  PixelMemoryGate Gate() { return PixelMemoryGate{Admit, this}; }
};

// Every change that makes the pixels take more memory asks the gate first, with what they hold
// and what they would hold; a refusal fails the change and leaves the surface as it was.
TEST(Surface, PixelMemoryGrowsOnlyThroughItsGate) {
  struct GateCase {
    const char* name;
    bool (*change)(CSurface& surface);
    size_t wanted;  // pixels asked for
    bool admitted;
  };
  // The limit below is 20 pixels, and the surface starts with 4 * 3 = 12. A request for exactly 20
  // passes and 25 does not. Turning 4 by 3 by 0.7 radians spans about 4.99 by 4.87, and the 16
  // pixels expected match that cut down to 4 by 4.
  const GateCase cases[] = {
      {"create", [](CSurface& s) { return s.Create(5, 4); }, 20, true},
      {"create beyond", [](CSurface& s) { return s.Create(5, 5); }, 25, false},
      {"create filled", [](CSurface& s) { return s.CreateFilled(6, 3, MakeRGBA(1, 2, 3, 4)); },
       18, true},
      {"copy", [](CSurface& s) { return s.CopyFrom(FilledSurface(5, 5, MakeRGBA(1, 2, 3, 4))); },
       25, false},
      {"resize", [](CSurface& s) { return s.Resize(4, 5); }, 20, true},
      {"resize beyond", [](CSurface& s) { return s.Resize(7, 4); }, 28, false},
      {"rescale beyond", [](CSurface& s) { return s.Rescale(8, 8); }, 64, false},
      {"rotate", [](CSurface& s) { return s.Rotate(0.7, true); }, 16, true},
      {"grab beyond", [](CSurface& s) {
         // The area lands in s, so it is the gate of s that is asked, for 9 * 3 = 27 pixels,
         // although the pixels come from another surface.
         return FilledSurface(9, 9, MakeRGBA(1, 2, 3, 4)).Grab(0, 0, 9, 3, s);
       }, 27, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSurface surface = FilledSurface(4, 3, MakeRGBA(9, 9, 9, 9));
    LimitedGate gate{20 * sizeof(RGBA), {}};
    // Set only after the surface is filled; otherwise the first 12 pixels would be a request too
    // and the count of one below would not hold.
    surface.SetPixelMemoryGate(gate.Gate());
    EXPECT_EQ(c.change(surface), c.admitted);
    // Exactly one question per change, and an assertion that stops the test, since the next lines
    // read the first entry.
    ASSERT_EQ(gate.asked.size(), 1u);
    EXPECT_EQ(gate.asked[0].first, 12 * sizeof(RGBA));
    EXPECT_EQ(gate.asked[0].second, c.wanted * sizeof(RGBA));
    // An admitted change ends with just the amount it asked for, and a refused one still holds its
    // 12 pixels.
    EXPECT_EQ(surface.PixelBytes(), (c.admitted ? c.wanted : 12) * sizeof(RGBA));
    if (!c.admitted) {
      EXPECT_EQ(surface.GetWidth(), 4);
    }
  }
  // Changes that take no more memory do not ask.
  CSurface surface = FilledSurface(4, 3, MakeRGBA(9, 9, 9, 9));
  // A limit of 0 would refuse any request for pixels, so the two successes below also show that no
  // question was put. 3 by 4 is the same 12 pixels in another shape, and 2 by 2 needs fewer.
  LimitedGate gate{0, {}};
  surface.SetPixelMemoryGate(gate.Gate());
  EXPECT_TRUE(surface.Rescale(3, 4));
  EXPECT_TRUE(surface.Create(2, 2));
  EXPECT_TRUE(gate.asked.empty());
}

TEST(Surface, CreateFilledReplacesEveryPixelAlphaIncluded) {
  CSurface surface = FilledSurface(3, 2, MakeRGBA(10, 20, 30, 40));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(surface.GetPixels()[i], MakeRGBA(10, 20, 30, 40));
  EXPECT_EQ(surface.GetBlendMode(), BLEND);
}

TEST(Surface, BlendModeIgnoresValuesOutsideTheNineModes) {
  CSurface surface;
  // A mode other than the BLEND a new surface has, so that a bad value which reset the mode would
  // be noticed.
  surface.SetBlendMode(ADD);
  for (int mode : {9, -1, 100}) surface.SetBlendMode(mode);
  EXPECT_EQ(surface.GetBlendMode(), ADD);
  surface.SetBlendMode(INVERT);
  EXPECT_EQ(surface.GetBlendMode(), INVERT);
}

TEST(Surface, CopyKeepsSizePixelsAndBlendMode) {
  CSurface original = CoordinateSurface(4, 3);
  original.SetBlendMode(SUBTRACT);
  CSurface copy;
  ASSERT_TRUE(copy.CopyFrom(original));
  EXPECT_TRUE(copy == original);
  EXPECT_EQ(copy.GetBlendMode(), SUBTRACT);
  // Index 5 in a row width of 4 is pixel (1, 1), whose blue was 0. If both surfaces shared their
  // pixels, this write would reach the original as well and they would still compare equal.
  copy.GetPixels()[5].blue = 9;
  EXPECT_FALSE(copy == original);
}

struct ResizeCase {
  int width, height;
  int expectedWidth, expectedHeight;
};

TEST(Surface, ResizeKeepsTheOldPixelsAndAddsOpaqueBlack) {
  const ResizeCase cases[] = {
      {0, 3, 2, 3},                               // no pixels: unchanged
      {4, 0, 2, 3}, {-4, 3, 2, 3}, {2, 3, 2, 3},  // same size
      {4, 5, 4, 5},                               // larger
      {1, 2, 1, 2},                               // smaller
      {4, 1, 4, 1},
  };
  for (const ResizeCase& c : cases) {
    CSurface surface = CoordinateSurface(2, 3);
    // Zero and negative sizes count as success here and leave the surface alone, whereas Rescale
    // reports a negative size as a failure.
    ASSERT_TRUE(surface.Resize(c.width, c.height));
    ASSERT_EQ(surface.GetWidth(), c.expectedWidth) << c.width << " by " << c.height;
    ASSERT_EQ(surface.GetHeight(), c.expectedHeight);
    for (int y = 0; y < c.expectedHeight; ++y) {
      for (int x = 0; x < c.expectedWidth; ++x) {
        // Old pixels keep their coordinates, counted from the top left. At 4 by 1 the surface
        // grows one way and shrinks the other: (0, 0) and (1, 0) keep their pixels, (2, 0) and (3,
        // 0) are new, and rows 1 and 2 are gone.
        const RGBA expected = x < 2 && y < 3 ? CoordinatePixel(x, y) : kOpaqueBlack;
        EXPECT_EQ(surface.GetPixel(x, y), expected) << x << ", " << y;
      }
    }
  }
}

TEST(Surface, ResizeToAHugeSizeFailsAndKeepsTheSurface) {
  CSurface surface = CoordinateSurface(2, 3);
  EXPECT_FALSE(surface.Resize(100000, 100000));
  EXPECT_TRUE(surface == CoordinateSurface(2, 3));
}

struct GrabCase {
  int x, y, w, h;
  bool grabbed;
};

TEST(Surface, GrabCopiesAreasInsideTheSurfaceOnly) {
  // An area that sticks out is refused, not clipped: x 3 with width 2 ends at 5, past the width of
  // 4. An empty area may sit on the far corner (4, 3) but not beyond it at x 5. With width
  // INT_MAX, x + w does not fit an int, so the bounds test must not depend on that sum.
  const GrabCase cases[] = {
      {1, 1, 2, 2, true},   {0, 0, 4, 3, true},   {4, 3, 0, 0, true},        {3, 0, 1, 3, true},
      {-1, 0, 2, 2, false}, {0, -1, 2, 2, false}, {3, 0, 2, 1, false},       {0, 2, 1, 2, false},
      {0, 0, -1, 1, false}, {5, 0, 0, 0, false},  {1, 1, INT_MAX, 1, false},
  };
  const CSurface surface = CoordinateSurface(4, 3);
  for (const GrabCase& c : cases) {
    CSurface area;
    ASSERT_EQ(surface.Grab(c.x, c.y, c.w, c.h, area), c.grabbed)
        << c.x << ", " << c.y << ", " << c.w << ", " << c.h;
    if (!c.grabbed) continue;
    EXPECT_EQ(area.GetWidth(), c.w);
    EXPECT_EQ(area.GetHeight(), c.h);
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x)
        EXPECT_EQ(area.GetPixel(x, y), CoordinatePixel(c.x + x, c.y + y));
    }
  }
}

TEST(Surface, GrabbedAreaBlendsNormally) {
  CSurface surface = CoordinateSurface(4, 3);
  // The source gets a mode other than BLEND, so that a mode copied along with the pixels would
  // show in the area.
  surface.SetBlendMode(REPLACE);
  CSurface area;
  ASSERT_TRUE(surface.Grab(0, 0, 2, 2, area));
  EXPECT_EQ(area.GetBlendMode(), BLEND);
}

TEST(Surface, BlitsUseTheDestinationsBlendMode) {
  const RGBA halfRed = MakeRGBA(255, 0, 0, 128);
  const CSurface source = FilledSurface(1, 1, halfRed);
  // The BLEND values fit a mix in which alpha is treated like a colour channel. Green is (0 * 128
  // + 255 * 127) / 255 = 127, and alpha is (128 * 128 + 255 * 127) / 255 = 191, so an opaque
  // destination does not stay opaque.
  struct Case {
    int mode;
    RGBA expected;
  } cases[] = {
      {BLEND, MakeRGBA(255, 127, 127, 191)},
      {REPLACE, halfRed},
      {ALPHA_ONLY, MakeRGBA(255, 255, 255, 128)},
  };
  for (const Case& c : cases) {
    CSurface white = FilledSurface(2, 1, MakeRGBA(255, 255, 255, 255));
    white.SetBlendMode(c.mode);
    // Drawn at x 1 of a surface two pixels wide, which leaves pixel 0 to show that nothing outside
    // the source's area changes.
    white.Blit(source, 1, 0);
    EXPECT_EQ(white.GetPixel(0, 0), MakeRGBA(255, 255, 255, 255)) << "mode " << c.mode;
    EXPECT_EQ(white.GetPixel(1, 0), c.expected) << "mode " << c.mode;
  }
}

TEST(Surface, MaskedBlitWithOpaqueWhiteMultiplyEqualsAPlainBlit) {
  const CSurface source = CoordinateSurface(3, 3);
  CSurface plain = FilledSurface(5, 5, MakeRGBA(9, 9, 9, 9));
  CSurface masked = plain;
  plain.Blit(source, 1, 2);
  // Multiplying by 255 out of 255 gives back each source channel, so the mask drops out and only
  // the blend onto the destination remains.
  masked.BlitMask(source, 1, 2, MakeRGBA(255, 255, 255, 255), MULTIPLY);
  EXPECT_TRUE(plain == masked);
}

TEST(Surface, TransformBlitOntoALineDrawsNothing) {
  const CSurface source = CoordinateSurface(10, 10);
  CSurface destination = FilledSurface(10, 10, kTransparent);
  // With each x at 0 the four corners fall on two points, (0, 0) and (0, 9), and the shape has no
  // width to map source columns onto.
  const int x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 9, 9};
  destination.TransformBlit(source, x, y);
  destination.TransformBlitMask(source, x, y, MakeRGBA(255, 255, 255, 255), MULTIPLY);
  EXPECT_TRUE(destination == FilledSurface(10, 10, kTransparent));
}

TEST(Surface, TransformBlitOntoTheSameRectangleCopiesTheSource) {
  const CSurface source = CoordinateSurface(4, 4);
  CSurface destination = FilledSurface(4, 4, kTransparent);
  // The corners go round from the top left to the bottom left and name the last pixel covered, not
  // the one after it: 0 to 3 spans four columns, so each source pixel lands on its own place. The
  // source is opaque, which lets the default blend reproduce it exactly.
  const int x[4] = {0, 3, 3, 0}, y[4] = {0, 0, 3, 3};
  destination.TransformBlit(source, x, y);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(destination.GetPixel(column, row), CoordinatePixel(column, row));
    }
  }
}

TEST(Surface, SetAlphaKeepsTheLowEightBits) {
  CSurface surface = CoordinateSurface(2, 2);
  // 300 is 256 + 44, which leaves 44. The -1 further down has all its low bits set and leaves 255.
  // Red, green and blue are untouched by both.
  surface.SetAlpha(300);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(surface.GetPixels()[i].alpha, 44);
  surface.SetAlpha(-1);
  EXPECT_EQ(surface.GetPixel(1, 1), MakeRGBA(1, 1, 0, 255));
}

TEST(Surface, ReplaceColorNeedsAllFourChannelsToMatch) {
  CSurface surface = FilledSurface(3, 1, MakeRGBA(1, 2, 3, 4));
  // The middle pixel differs from the searched colour in alpha alone, so a comparison of just the
  // colour channels would replace it too.
  surface.GetPixels()[1] = MakeRGBA(1, 2, 3, 5);
  surface.ReplaceColor(MakeRGBA(1, 2, 3, 4), MakeRGBA(7, 7, 7, 7));
  EXPECT_EQ(surface.GetPixel(0, 0), MakeRGBA(7, 7, 7, 7));
  EXPECT_EQ(surface.GetPixel(1, 0), MakeRGBA(1, 2, 3, 5));
  EXPECT_EQ(surface.GetPixel(2, 0), MakeRGBA(7, 7, 7, 7));
}

TEST(Surface, ColorMatrixWithNegativeYChangesOnlyTheRowsItCovers) {
  CSurface surface = FilledSurface(3, 10, MakeRGBA(100, 100, 100, 200));
  const ColorMatrix toBlack{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Rows -5 to 4 are asked for, of which 0 to 4 exist. Moving the start to 0 without shortening
  // the height would blacken all ten rows. Alpha stays 200 because the matrix changes only the
  // colour channels.
  surface.ApplyColorMatrix(0, -5, 3, 10, toBlack);
  for (int y = 0; y < 10; ++y) {
    const RGBA expected = y < 5 ? MakeRGBA(0, 0, 0, 200) : MakeRGBA(100, 100, 100, 200);
    EXPECT_EQ(surface.GetPixel(1, y), expected) << "row " << y;
  }
}

TEST(Surface, IdentityColorMatrixChangesNothing) {
  CSurface surface = CoordinateSurface(5, 5);
  surface.ApplyColorMatrix(0, 0, 5, 5, kIdentityColorMatrix);
  EXPECT_TRUE(surface == CoordinateSurface(5, 5));
}

// Each value maps to itself, so a test can alter the tables of the channels it watches and leave
// the others neutral.
CSurface::LookupTables IdentityTables() {
  CSurface::LookupTables tables;
  for (int i = 0; i < 256; ++i) {
    tables.red[i] = tables.green[i] = tables.blue[i] = tables.alpha[i] = uint8_t(i);
  }
  return tables;
}

TEST(Surface, LookupChangesEachChannelInsideTheClippedRectangle) {
  CSurface::LookupTables tables = IdentityTables();
  for (int i = 0; i < 256; ++i) {
    tables.red[i] = uint8_t(255 - i);
    tables.alpha[i] = 7;
  }
  // Of columns -2 to 0 only column 0 lies on the surface. The 9 by 9 area from (2, 2) is cut at
  // the edges 4 and 3. A negative width gives an empty area, not a mirrored one.
  struct Case {
    int x, y, w, h;
    int left, top, right, bottom;  // the changed area, right and bottom exclusive
  } cases[] = {
      {1, 1, 2, 1, 1, 1, 3, 2},
      {-2, 0, 3, 1, 0, 0, 1, 1},
      {2, 2, 9, 9, 2, 2, 4, 3},
      {0, 0, -1, 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CSurface surface = CoordinateSurface(4, 3);
    surface.ApplyLookup(c.x, c.y, c.w, c.h, tables);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        // Each channel goes through its own table: pixel (1, 1) starts as (1, 1, 0, 255) and
        // becomes (254, 1, 0, 7).
        const RGBA expected = inside ? MakeRGBA(255 - x, y, 0, 7) : CoordinatePixel(x, y);
        EXPECT_EQ(surface.GetPixel(x, y), expected) << c.x << ", " << c.y << ": " << x << ", " << y;
      }
    }
  }
}

TEST(Surface, IdentityLookupChangesNothing) {
  CSurface surface = CoordinateSurface(4, 3);
  surface.ApplyLookup(0, 0, 4, 3, IdentityTables());
  EXPECT_TRUE(surface == CoordinateSurface(4, 3));
}

}  // namespace
