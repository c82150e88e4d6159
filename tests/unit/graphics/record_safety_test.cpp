// Scripts that resize or drop a Surface from inside the conversion of another argument of
// one of its methods: the natives convert every argument (point arrays and lookup tables
// included) before they take a record, and use only the sizes and pixels the surface has
// then. A surface cannot be made 0 x 0 (such sizes are ignored), so the smallest size a
// script can give it, 1 x 1, stands in for it. Images and colour matrices offer scripts no
// way to change them.
#include <memory>
#include <string>
#include <vector>

#include "graphics/frame_clock.h"
#include "graphics/graphics_registrations.h"
#include "graphics/image_services.h"
#include "graphics/surface.h"
#include "script/script_fixture.h"

namespace {

// Remembers the size of the last surface saved.
class SavedSizeImageServices : public IImageServices {
public:
  VideoImage GetSystemArrow() override { return nullptr; }
  VideoImage GetSystemUpArrow() override { return nullptr; }
  VideoImage GetSystemDownArrow() override { return nullptr; }
  VideoImage LoadImage(const std::string&) override { return nullptr; }
  void DestroyImage(VideoImage) override {}
  std::unique_ptr<CSurface> LoadSurface(const std::string&) override { return nullptr; }
  bool SaveSurface(const CSurface& surface, const std::string& name) override {
    saved =
        name + " " + std::to_string(surface.GetWidth()) + "x" + std::to_string(surface.GetHeight());
    return true;
  }

  std::string saved;
};

const std::vector<ScriptRegistration>& GraphicsAndScriptRegistrations() {
  static const std::vector<ScriptRegistration> registrations = [] {
    std::vector<ScriptRegistration> all = {
        {"Color", RegisterColorClass},
        {"ColorMatrix", RegisterColorMatrixClass},
        {"Surface", RegisterSurfaceClass},
        {"Image", RegisterImageClass},
    };
    const auto& scriptLayer = ScriptLayerRegistrations();
    all.insert(all.end(), scriptLayer.begin(), scriptLayer.end());
    return all;
  }();
  return registrations;
}

// `s` is the surface whose methods are called; grow() and shrink() resize it, and point()
// and table() make arguments whose reading runs them.
const char kSetup[] =
    "var white = new Color(255, 255, 255);\n"
    "var s = new Surface(4, 4, new Color(0, 0, 0));\n"
    "var source = new Surface(4, 4, white);\n"
    "function grow() { s.rescale(64, 64); }\n"
    "function shrink() { s.width = 1; s.height = 1; }\n"
    "function point(x, y, change) {\n"
    "  return {get x() { change(); return x; }, y: y};\n"
    "}\n"
    "function table(change) {\n"
    "  var entries = [];\n"
    "  Object.defineProperty(entries, 0, {get: function () { change(); return 255; }});\n"
    "  return entries;\n"
    "}\n"
    "function isWhite(color) { return color.red + color.green + color.blue == 765; }\n";

class RecordSafetyTest : public ScriptTest {
protected:
  RecordSafetyTest() : ScriptTest(GraphicsAndScriptRegistrations()) {
    run.frameClock = &frameClock;
    run.images = &images;
  }

  void SetUp() override {
    ScriptTest::SetUp();
    ASSERT_TRUE(Run(kSetup, "setup.js")) << script.GetLastError();
  }

  FrameClock frameClock;
  SavedSizeImageServices images;
};

struct SafetyCase {
  const char* call;
  const char* outcome;  // the last report, or "<succeeded>"
  const char* after;    // holds afterwards
};

// Getters of points and of lookup-table entries run script after the other arguments are
// converted; the surface is drawn on, and checked, as they leave it.
TEST_F(RecordSafetyTest, ASurfaceResizedWhileItsArgumentsAreRead) {
  const SafetyCase cases[] = {
      {"s.pointSeries([point(30, 30, grow)], white);", "<succeeded>",
       "s.width == 64 && isWhite(s.colorAt(30, 30))"},
      {"s.pointSeries([point(3, 3, shrink), {x: 0, y: 0}], white);", "<succeeded>",
       "s.width == 1 && s.height == 1 && isWhite(s.colorAt(0, 0))"},
      {"s.lineSeries([point(0, 40, grow), {x: 63, y: 40}], white);", "<succeeded>",
       "isWhite(s.colorAt(40, 40))"},
      {"s.lineSeries([point(0, 0, shrink), {x: 3, y: 3}], white, LINE_STRIP);", "<succeeded>",
       "s.width == 1 && isWhite(s.colorAt(0, 0))"},
      {"s.polygon([point(10, 10, grow), {x: 60, y: 10}, {x: 10, y: 60}], white);", "<succeeded>",
       "isWhite(s.colorAt(20, 20))"},
      {"s.polygon([point(0, 0, shrink), {x: 3, y: 0}, {x: 0, y: 3}], white);", "<succeeded>",
       "s.width == 1"},
      // The rectangle is checked against the surface the tables' getters left.
      {"s.applyLookup(0, 0, 64, 64, table(grow), [], [], []);", "<succeeded>",
       "s.colorAt(63, 63).red == 255"},
      {"s.applyLookup(0, 0, 4, 4, table(shrink), [], [], []);",
       "surface.applyLookup() failed: Invalid width: 4\n", "s.colorAt(0, 0).red == 0"},
      // The call's own `this` keeps the surface alive when the script lets it go.
      {"var lone = new Surface(4, 4, white);\n"
       "lone.pointSeries([point(1, 1, function () { lone = null; GarbageCollect(); })], white);",
       "<succeeded>", "lone === null"},
  };
  for (const SafetyCase& test : cases) {
    SCOPED_TRACE(test.call);
    ASSERT_TRUE(Run("s = new Surface(4, 4, new Color(0, 0, 0));", "reset.js"));
    EXPECT_EQ(Outcome(test.call), test.outcome);
    EXPECT_EQ(Value(test.after), "true");
  }
}

// A getter whose script reports, or ends the game, ends the drawing with that: no report of
// the point array follows.
TEST_F(RecordSafetyTest, AGetterThatEndsTheRunEndsTheDrawing) {
  EXPECT_EQ(Outcome("s.pointSeries([{get x() { s.point(9, 0, white); }, y: 0}], white);"),
            "Invalid coordinates in surface.point() call\n x: 9 y: 0 w: 4 h: 4\n");
  EXPECT_EQ(Outcome("s.polygon([{x: 0, y: 0}, {x: 1, y: 0}, {get x() { Vardel.exit(); }}],"
                    " white);"),
            "<succeeded>");
  EXPECT_EQ(script.GetLastError(), "");
}

TEST_F(RecordSafetyTest, ASurfaceResizedByTheNameItIsSavedUnder) {
  EXPECT_EQ(Outcome("s.save({toString: function () { grow(); return 'big.png'; }});"),
            "<succeeded>");
  EXPECT_EQ(images.saved, "big.png 64x64");
}

// The other conversions run no script: an object's valueOf or toString is never called for
// a number, a boolean, a colour, a surface or a colour matrix, so nothing can resize the
// surfaces of a blit (source or destination) while its arguments are converted.
TEST_F(RecordSafetyTest, ConversionsOfBlitsAndPixelsRunNoScript) {
  const char kResizer[] =
      "var resizer = {valueOf: function () { grow(); source.rescale(64, 64); return 0; },"
      "  toString: function () { grow(); source.rescale(64, 64); return '0'; }};\n";
  const struct {
    const char* call;
    const char* report;
  } cases[] = {
      {"s.blitSurface(source, resizer, 0);",
       "vsSurfaceBlitSurface - Argument 1, invalid integer...\n\"[object Object]\"\n"},
      {"s.rotateBlitSurface(source, 0, 0, resizer);",
       "vsSurfaceRotateBlitSurface - Argument 3, invalid double...\n\"[object Object]\"\n"},
      {"s.zoomBlitMaskSurface(source, 0, 0, 2, white, resizer);",
       "vsSurfaceZoomBlitMaskSurface - Argument 5, invalid integer...\n\"[object Object]\"\n"},
      {"s.transformBlitMaskSurface(source, 0, 0, 3, 0, 3, 3, 0, 3, resizer);",
       "vsSurfaceTransformBlitMaskSurface - Argument 9, invalid Color...\n\"[object Object]\"\n"},
      {"s.blitSurface(resizer, 0, 0);",
       "vsSurfaceBlitSurface - Argument 0, invalid Surface...\n\"[object Object]\"\n"},
      {"s.rotate(0, resizer);",
       "vsSurfaceRotate - Argument 1, invalid boolean...\n\"[object Object]\"\n"},
      {"s.applyColorFX(0, 0, 4, 4, resizer);",
       "vsSurfaceApplyColorFX - Argument 4, invalid ColorMatrix...\n\"[object Object]\"\n"},
      {"s.grabSurface(0, 0, resizer, 1);",
       "vsSurfaceGrabSurface - Argument 2, invalid integer...\n\"[object Object]\"\n"},
      {"s.point(0, resizer, white);",
       "vsSurfacePoint - Argument 1, invalid integer...\n\"[object Object]\"\n"},
  };
  ASSERT_TRUE(Run(kResizer, "resizer.js"));
  for (const auto& test : cases) {
    SCOPED_TRACE(test.call);
    EXPECT_EQ(Outcome(test.call), test.report);
    EXPECT_EQ(Value("s.width == 4 && source.width == 4"), "true");
  }
}

}  // namespace
