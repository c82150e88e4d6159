// Colour fades: what the mask shows right after it is set and after each update.
#include <gtest/gtest.h>

#include <vector>

#include "map/color_mask.h"
#include "pixels/pixel_printer.h"

namespace {

struct SetCall {
  RGBA colour;
  int frames;
};

TEST(ColorMask, FadesShowTheStartColourFirstAndReachTheTargetOnUpdateNPlusOne) {
  // Its alpha of 240 over 4 frames gives steps of 60. The first update still shows the start, so
  // 60, 120 and 180 follow on updates 2 to 4 and the full colour on update 5.
  const RGBA k = MakeRGBA(200, 100, 50, 240);
  struct Case {
    const char* name;
    std::vector<SetCall> calls;  // the last one starts the fade that is followed
    std::vector<RGBA> shown;     // right after the last call, then after each update
  };
  // The values fit a weighted sum of start and target, divided once and cut down: 10 over 3 frames
  // gives 10 / 3 = 3, then 20 / 3 = 6. In the two billion case 255 * 1999999999 needs more than 32
  // bits, and the quotient just under 255 becomes 254.
  const Case cases[] = {
      {"0 frames shows the colour at once", {{k, 0}}, {k, k, k}},
      {"4 frames from transparent black fade the alpha in over the colour's own red, green, blue",
       {{k, 4}},
       {MakeRGBA(200, 100, 50, 0), MakeRGBA(200, 100, 50, 0), MakeRGBA(200, 100, 50, 60),
        MakeRGBA(200, 100, 50, 120), MakeRGBA(200, 100, 50, 180), k, k}},
      {"3 frames between opaque colours divide as integers",
       {{MakeRGBA(0, 0, 0, 255), 0}, {MakeRGBA(255, 10, 3, 255), 3}},
       {MakeRGBA(0, 0, 0, 255), MakeRGBA(0, 0, 0, 255), MakeRGBA(85, 3, 1, 255),
        MakeRGBA(170, 6, 2, 255), MakeRGBA(255, 10, 3, 255)}},
      {"a fade out to transparency keeps fading every channel",
       {{MakeRGBA(100, 0, 0, 200), 0}, {MakeRGBA(0, 0, 0, 0), 2}},
       {MakeRGBA(100, 0, 0, 200), MakeRGBA(100, 0, 0, 200), MakeRGBA(50, 0, 0, 100),
        MakeRGBA(0, 0, 0, 0)}},
      {"a fade over two billion frames does not overflow",
       {{MakeRGBA(255, 255, 255, 255), 0}, {MakeRGBA(0, 0, 0, 255), 2000000000}},
       {MakeRGBA(255, 255, 255, 255), MakeRGBA(255, 255, 255, 255),
        MakeRGBA(254, 254, 254, 255)}},
      {"negative frames show the colour from the next update on",
       {{k, -3}}, {MakeRGBA(200, 100, 50, 0), k, k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorMask mask;
    for (const SetCall& call : c.calls) {
      mask.Set(call.colour, call.frames);
    }
    std::vector<RGBA> shown = {mask.GetCurrent()};
    // The first entry was taken before any update, so a list of n colours takes n - 1 updates.
    while (shown.size() < c.shown.size()) {
      mask.Advance();
      shown.push_back(mask.GetCurrent());
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(ColorMask, StartsAndResetsToTransparentBlack) {
  ColorMask mask;
  EXPECT_EQ(mask.GetCurrent(), MakeRGBA(0, 0, 0, 0));
  mask.Set(MakeRGBA(1, 2, 3, 4), 10);
  mask.Advance();
  // Reset comes in the middle of a fade, and the update after it shows that the fade itself is
  // dropped, not just the colour on show.
  mask.Reset();
  mask.Advance();
  EXPECT_EQ(mask.GetCurrent(), MakeRGBA(0, 0, 0, 0));
}

}  // namespace
