// The video driver loaded as the engine loads it, from a copy in a folder of its own (so its
// settings file is the test's): every drawing call on the screen must give the pixels of the
// same call through the rasteriser on a plain buffer.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/config_file.h"
#include "files/default_file_system.h"
#include "graphics/pixels/raster.h"
#include "graphics/video_driver_api.h"
#include "pixels/pixel_printer.h"

namespace {

namespace fs = std::filesystem;

// The screen is small because whole screens are compared pixel by pixel for each drawing call and
// clipping rectangle.
constexpr int kWidth = 64, kHeight = 48;

struct Driver {
// The entry point lists call this macro once for each function, giving a pointer with the same
// name as the exported symbol. Load relies on that when it looks the symbols up. The pointers are
// null until then.
#define DRIVER_MEMBER(name, result, parameters) name##Function name = nullptr;
  VARDEL_DRIVER_ENTRY_POINTS(DRIVER_MEMBER)
  VARDEL_DRIVER_OPTIONAL_ENTRY_POINTS(DRIVER_MEMBER)
#undef DRIVER_MEMBER
};

// A pixel buffer of w x h whose colours and alphas all vary, so every blend rule shows.
std::vector<RGBA> Pattern(int w, int h, int seed) {
  std::vector<RGBA> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The mask keeps each channel within a byte. x and y have different factors, so a shifted or
      // transposed copy does not match. With seed 5, the pixel at (10, 2) gets red 45, green 25,
      // blue 108 and alpha 101.
      pixels[size_t(y) * w + x] = MakeRGBA((x * 4 + seed) & 255, (y * 5 + seed * 3) & 255,
                                           ((x + y) * 9) & 255, (x * 7 + y * 13 + seed) & 255);
    }
  }
  return pixels;
}

// The pixels are taken by value, so the caller's buffer keeps its own alphas.
std::vector<RGBA> WithAlpha(std::vector<RGBA> pixels, int alpha) {
  for (RGBA& pixel : pixels) pixel.alpha = uint8_t(alpha);
  return pixels;
}

constexpr int kImageWidth = 12, kImageHeight = 9;

// Images whose alpha the driver may recognise when it makes them, and near misses that it
// must not take for them.
struct TestImage {
  const char* name;
  std::vector<RGBA> pixels;
};

std::vector<TestImage> TestImages() {
  const std::vector<RGBA> base = Pattern(kImageWidth, kImageHeight, 17);
  std::vector<TestImage> images = {{"translucent", base},
                                   {"opaque", WithAlpha(base, 255)},
                                   {"nearly_opaque", WithAlpha(base, 255)},
                                   {"transparent", WithAlpha(base, 0)},
                                   {"nearly_transparent", WithAlpha(base, 0)}};
  // Pixel 40 is at column 4 of row 3 (3 * 12 + 4), well inside the image. A driver that judged an
  // image by its corners or first pixels would take these two for wholly opaque and wholly
  // transparent.
  images[2].pixels[40].alpha = 254;
  images[4].pixels[40].alpha = 1;
  return images;
}

// The result points into the vector and does not own the pixels. The vector must hold 12 x 9
// pixels and outlive the drawing call.
SourceImage PlainSource(const std::vector<RGBA>& pixels) {
  return SourceImage{pixels.data(), kImageWidth, kImageHeight};
}

// The suite shares one copy of the driver in a temporary folder, but each test loads it, starts it
// on a new window and unloads it again. A test can therefore change the settings, the mode or the
// clipping rectangle without affecting the next.
class DriverTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // SDL chooses its video driver when the subsystem starts, so the variable has to be set first.
    // No display is needed then.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    char folder[] = "/tmp/vardel_driver_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    driverFolder = folder;
    fs::copy_file(VARDEL_VIDEO_DRIVER_PATH, DriverPath());
  }

  static void TearDownTestSuite() {
    fs::remove_all(driverFolder);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static std::string DriverPath() { return driverFolder + "/standard32.so"; }
  static std::string SettingsPath() { return driverFolder + "/standard32.ini"; }

  void SetUp() override {
    // The window's own size does not matter, because starting the driver sets it for the mode.
    window = SDL_CreateWindow("driver test", 0, 0, 10, 10, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(driver.InitVideoDriver(window, kWidth, kHeight));
  }

  void TearDown() override {
    // The driver is closed while its window still exists. The settings file is removed afterwards,
    // so the next test starts with the defaults.
    Unload();
    // TearDown also runs when SetUp stopped at a failed assertion, so there may be no window.
    if (window) SDL_DestroyWindow(window);
    fs::remove(SettingsPath());
  }

  bool Load() {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a drawing call.
    // RTLD_LOCAL keeps the driver's symbols from being used by libraries loaded later.
    library = dlopen(DriverPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    bool complete = true;
// The look-up goes on after a missing symbol, but complete then stays false. Entry points from the
// optional list are required here too, since the tests call the whole interface.
#define DRIVER_LOOK_UP(name, result, parameters)                         \
  driver.name = reinterpret_cast<name##Function>(dlsym(library, #name)); \
  complete = complete && driver.name != nullptr;
    VARDEL_DRIVER_ENTRY_POINTS(DRIVER_LOOK_UP)
    VARDEL_DRIVER_OPTIONAL_ENTRY_POINTS(DRIVER_LOOK_UP)
#undef DRIVER_LOOK_UP
    return complete;
  }

  void Unload() {
    // This makes a second call harmless and covers a library that could not be loaded.
    if (!library) return;
    // The driver's code has to close it before dlclose takes that code away.
    driver.CloseVideoDriver();
    dlclose(library);
    library = nullptr;
  }

  // Starts the driver again from a fresh load with `settings` as its settings file.
  void RestartWith(const std::string& settings) {
    Unload();
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before the driver is loaded.
    std::ofstream(SettingsPath()) << settings;
    ASSERT_TRUE(Load());
    ASSERT_TRUE(driver.InitVideoDriver(window, kWidth, kHeight));
  }

  std::vector<RGBA> Grab(int x = 0, int y = 0, int w = kWidth, int h = kHeight) {
    // The buffer starts with a marker colour, so pixels that DirectGrab leaves alone can be
    // recognised afterwards.
    std::vector<RGBA> pixels(size_t(w) * h, MakeRGBA(1, 2, 3, 4));
    driver.DirectGrab(x, y, w, h, pixels.data());
    return pixels;
  }

  // Fills the whole screen with `pixels`, whatever the clipping rectangle was.
  void FillScreen(const std::vector<RGBA>& pixels) {
    // The clipping rectangle is widened first, or the blit would fill just part of the screen.
    // REPLACE stores the pixels with their alphas and does not blend them with what was there.
    driver.SetClippingRectangle(0, 0, kWidth, kHeight);
    driver.DirectBlit(0, 0, kWidth, kHeight, pixels.data(), REPLACE);
  }

  void ExpectScreen(const std::vector<RGBA>& expected, const std::string& what) {
    const std::vector<RGBA> actual = Grab();
    int differing = 0;
    // One failure is reported, for the first differing pixel, and the others are counted, so a
    // wrong drawing does not flood the output. The index gives the position by rows: 130 is (2, 2)
    // on a screen 64 wide.
    for (size_t i = 0; i < expected.size(); ++i) {
      if (actual[i] == expected[i]) continue;
      if (differing++ == 0) {
        ADD_FAILURE() << what << ": first difference at (" << i % kWidth << ", " << i / kWidth
                      << "): " << ::testing::PrintToString(actual[i]) << " instead of "
                      << ::testing::PrintToString(expected[i]);
      }
    }
    EXPECT_EQ(differing, 0) << what;
  }

  // Static, because SetUpTestSuite fills it before any fixture object exists.
  static std::string driverFolder;
  SDL_Window* window = nullptr;
  void* library = nullptr;
  Driver driver;
};

std::string DriverTest::driverFolder;

// One drawing call, made on the screen and on a plain buffer.
struct DrawCase {
  std::string name;
  std::function<void(const Driver&)> onScreen;
  std::function<void(const Canvas&)> onBuffer;
};

// One point lies left of the screen and the lines between the points cross, so clipping and
// overlaps are covered.
std::vector<Point> SeriesPoints() {
  return {{3, 4}, {60, 10}, {30, 45}, {-5, 20}, {10, 10}, {50, 40}, {20, 2}};
}

// The pointers refer to the caller's vector, which must stay in place and keep its size until the
// call is over. The cases below hold it in a local variable for that reason.
std::vector<Point*> PointerList(std::vector<Point>& points) {
  std::vector<Point*> list;
  for (Point& point : points) list.push_back(&point);
  return list;
}

std::vector<DrawCase> PrimitiveCases() {
  // The cases run after this function has returned, so the coordinates are static. The lambdas use
  // them directly without capturing them; a captured array would be const and would not fit
  // parameters that take plain pointers.
  static int x2[2] = {-4, 70}, y2[2] = {3, 40};
  static int x3[3] = {2, 60, 25}, y3[3] = {5, 20, 46};
  static int x4[4] = {0, 63, 50, 5}, y4[4] = {0, 10, 47, 30};
  static RGBA colors[4] = {MakeRGBA(255, 0, 0, 200), MakeRGBA(0, 255, 0, 120),
                           MakeRGBA(0, 0, 255, 255), MakeRGBA(250, 250, 0, 60)};
  // One colour has to be blended with the background and the other covers it, so both ways of
  // writing a pixel are used.
  const RGBA translucent = MakeRGBA(200, 100, 50, 128);
  const RGBA opaque = MakeRGBA(20, 220, 90, 255);

  // Each case pairs a driver call with the rasteriser call it must equal. The driver's calls here
  // take no blend mode; the matching rasteriser calls say BLEND. Many shapes reach over the edge
  // of the screen, so the driver's clipping is compared as well.
  std::vector<DrawCase> cases = {
      {"point", [=](const Driver& d) { d.DrawPoint(7, 9, translucent); },
       [=](const Canvas& c) { DrawPoint(c, 7, 9, translucent, BLEND); }},
      {"line", [=](const Driver& d) { d.DrawLine(x2, y2, translucent); },
       [=](const Canvas& c) { DrawLine(c, x2[0], y2[0], x2[1], y2[1], translucent, BLEND); }},
      {"gradient_line", [=](const Driver& d) { d.DrawGradientLine(x2, y2, colors); },
       [=](const Canvas& c) {
         // The driver takes an array of colours; for a line the first two are the ones for its
         // ends. The gradient circle takes its two colours in the same way.
         DrawGradientLine(c, x2[0], y2[0], x2[1], y2[1], colors[0], colors[1], BLEND);
       }},
      {"quadratic_bezier", [=](const Driver& d) { d.DrawBezierCurve(x4, y4, 0.01, opaque, 0); },
       [=](const Canvas& c) { DrawBezierCurve(c, x4, y4, 0.01, opaque, false, BLEND); }},
      {"cubic_bezier", [=](const Driver& d) { d.DrawBezierCurve(x4, y4, 0.01, translucent, 1); },
       [=](const Canvas& c) { DrawBezierCurve(c, x4, y4, 0.01, translucent, true, BLEND); }},
      {"triangle", [=](const Driver& d) { d.DrawTriangle(x3, y3, translucent); },
       [=](const Canvas& c) { DrawFilledTriangle(c, x3, y3, translucent, BLEND); }},
      {"gradient_triangle", [=](const Driver& d) { d.DrawGradientTriangle(x3, y3, colors); },
       [=](const Canvas& c) { DrawGradientTriangle(c, x3, y3, colors, BLEND); }},
      {"outlined_rectangle",
       [=](const Driver& d) { d.DrawOutlinedRectangle(-3, 6, 40, 30, 4, translucent); },
       [=](const Canvas& c) { DrawOutlinedRectangle(c, -3, 6, 40, 30, 4, translucent, BLEND); }},
      {"opaque_rectangle", [=](const Driver& d) { d.DrawRectangle(10, -5, 70, 30, opaque); },
       [=](const Canvas& c) { DrawFilledRectangle(c, 10, -5, 70, 30, opaque, BLEND); }},
      {"translucent_rectangle",
       [=](const Driver& d) { d.DrawRectangle(-10, 8, 50, 60, translucent); },
       [=](const Canvas& c) { DrawFilledRectangle(c, -10, 8, 50, 60, translucent, BLEND); }},
      {"gradient_rectangle",
       [=](const Driver& d) { d.DrawGradientRectangle(4, 3, 55, 40, colors); },
       [=](const Canvas& c) { DrawGradientRectangle(c, 4, 3, 55, 40, colors, BLEND); }},
      {"outlined_ellipse", [=](const Driver& d) { d.DrawOutlinedEllipse(30, 20, 25, 14, opaque); },
       [=](const Canvas& c) { DrawOutlinedEllipse(c, 30, 20, 25, 14, opaque, BLEND); }},
      {"filled_ellipse", [=](const Driver& d) { d.DrawFilledEllipse(40, 30, 30, 25, translucent); },
       [=](const Canvas& c) { DrawFilledEllipse(c, 40, 30, 30, 25, translucent, BLEND); }},
      {"gradient_circle", [=](const Driver& d) { d.DrawGradientCircle(30, 24, 20, colors, 1); },
       [=](const Canvas& c) {
         DrawGradientCircle(c, 30, 24, 20, colors[0], colors[1], true, BLEND);
       }},
  };
  // The antialias flag must reach the rasteriser both ways.
  for (int antialias = 0; antialias <= 1; ++antialias) {
    const std::string suffix = antialias ? "_antialiased" : "";
    cases.push_back(
        {"outlined_circle" + suffix,
         [=](const Driver& d) { d.DrawOutlinedCircle(20, 20, 15, translucent, antialias); },
         [=](const Canvas& c) {
           DrawOutlinedCircle(c, 20, 20, 15, translucent, antialias, BLEND);
         }});
    cases.push_back(
        {"filled_circle" + suffix,
         [=](const Driver& d) { d.DrawFilledCircle(45, 30, 22, translucent, antialias); },
         [=](const Canvas& c) { DrawFilledCircle(c, 45, 30, 22, translucent, antialias, BLEND); }});
  }
  // Point lists arrive as arrays of pointers.
  cases.push_back({"point_series",
                   [=](const Driver& d) {
                     // The points are made again inside the call because the pointer list needs
                     // points that are not const, and a captured vector would be.
                     std::vector<Point> points = SeriesPoints();
                     d.DrawPointSeries(PointerList(points).data(), int(points.size()), opaque);
                   },
                   [=](const Canvas& c) {
                     const std::vector<Point> points = SeriesPoints();
                     DrawPointSeries(c, points.data(), int(points.size()), opaque, BLEND);
                   }});
  for (int type : {LINE_MULTIPLE, LINE_STRIP, LINE_LOOP}) {
    cases.push_back(
        {"line_series_" + std::to_string(type),
         [=](const Driver& d) {
           std::vector<Point> points = SeriesPoints();
           // The temporary list of pointers lives until the end of the full call, which is as long
           // as the driver needs it here.
           d.DrawLineSeries(PointerList(points).data(), int(points.size()), translucent, type);
         },
         [=](const Canvas& c) {
           const std::vector<Point> points = SeriesPoints();
           DrawLineSeries(c, points.data(), int(points.size()), translucent, type, BLEND);
         }});
  }
  for (int invert = 0; invert <= 1; ++invert) {
    cases.push_back(
        {"polygon_" + std::to_string(invert),
         [=](const Driver& d) {
           std::vector<Point> points = SeriesPoints();
           // The driver takes the inversion flag as an integer, the rasteriser as a bool; both
           // values are tried.
           d.DrawPolygon(PointerList(points).data(), int(points.size()), invert, translucent);
         },
         [=](const Canvas& c) {
           const std::vector<Point> points = SeriesPoints();
           DrawPolygon(c, points.data(), int(points.size()), invert == 1, translucent, BLEND);
         }});
  }
  return cases;
}

std::vector<DrawCase> BlitCases() {
  // The corners go round the shape and two lie off the screen, at y = -3 and x = -6, so a
  // transformed image is clipped at the top and the left.
  static int quadX[4] = {5, 50, 58, -6}, quadY[4] = {-3, 8, 40, 30};
  const RGBA mask = MakeRGBA(255, 128, 60, 180);
  // Multiplying by opaque white leaves an image as it is, so a masked blit with it must equal a
  // plain one, whichever way the driver takes.
  const RGBA white = MakeRGBA(255, 255, 255, 255);
  std::vector<DrawCase> cases;
  // The plain path never hears of the alpha the driver finds in its images: the results must
  // still agree.
  for (const TestImage& image : TestImages()) {
    // The lambdas keep copies of these pixels, since the test images are gone by the time the
    // cases run.
    const std::vector<RGBA> pixels = image.pixels;
    const std::string name = image.name;
    // Wraps a drawing step so that the image is made just before it and destroyed just after. Each
    // run thus has the driver examine the pixels again, and no image outlives its case.
    auto withImage = [pixels](std::function<void(const Driver&, VideoImage)> use) {
      return [pixels, use](const Driver& d) {
        VideoImage made = d.CreateImage(kImageWidth, kImageHeight, pixels.data());
        // A fatal assertion returns from this lambda alone: the case is abandoned, but the test
        // goes on to compare the screen.
        ASSERT_NE(made, nullptr);
        use(d, made);
        d.DestroyImage(made);
      };
    };
    // At (-3, 40) the 12 x 9 image hangs over the left edge by three columns and over the bottom
    // by one row.
    for (int mode : {BLEND, REPLACE, ADD, MULTIPLY}) {
      cases.push_back(
          {name + "_blit_mode_" + std::to_string(mode),
           withImage([=](const Driver& d, VideoImage i) { d.BlitImage(i, -3, 40, mode); }),
           [=](const Canvas& c) { Blit(c, PlainSource(pixels), -3, 40, mode); }});
    }
    for (RGBA tint : {mask, white}) {
      const std::string tinted = tint == white ? "_white" : "";
      // At x = 56 the image ends at 68, four columns beyond the right edge. The driver's masked
      // calls take no modes and must act as the rasteriser does with MULTIPLY for the tint and
      // BLEND for the screen.
      cases.push_back({name + "_blit_mask" + tinted, withImage([=](const Driver& d, VideoImage i) {
                         d.BlitImageMask(i, 56, 3, tint);
                       }),
                       [=](const Canvas& c) {
                         BlitMasked(c, PlainSource(pixels), 56, 3, tint, MULTIPLY, BLEND);
                       }});
      cases.push_back(
          {name + "_transform_blit_mask" + tinted, withImage([=](const Driver& d, VideoImage i) {
             d.TransformBlitImageMask(i, quadX, quadY, tint);
           }),
           [=](const Canvas& c) {
             TransformBlitMasked(c, PlainSource(pixels), quadX, quadY, tint, MULTIPLY, BLEND);
           }});
    }
    cases.push_back(
        {name + "_transform_blit", withImage([=](const Driver& d, VideoImage i) {
           d.TransformBlitImage(i, quadX, quadY, BLEND);
         }),
         [=](const Canvas& c) { TransformBlit(c, PlainSource(pixels), quadX, quadY, BLEND); }});
  }
  const std::vector<RGBA> direct = Pattern(kImageWidth, kImageHeight, 91);
  // The direct calls draw from the caller's pixels without making an image. SUBTRACT is used here
  // because the image cases above do not try it.
  cases.push_back({"direct_blit",
                   [=](const Driver& d) {
                     d.DirectBlit(20, 10, kImageWidth, kImageHeight, direct.data(), SUBTRACT);
                   },
                   [=](const Canvas& c) { Blit(c, PlainSource(direct), 20, 10, SUBTRACT); }});
  cases.push_back(
      {"direct_transform_blit",
       [=](const Driver& d) {
         d.DirectTransformBlit(quadX, quadY, kImageWidth, kImageHeight, direct.data(), BLEND);
       },
       [=](const Canvas& c) { TransformBlit(c, PlainSource(direct), quadX, quadY, BLEND); }});
  return cases;
}

// Clipping rectangles as the driver is given them, and as inclusive bounds inside the screen.
struct ClipCase {
  const char* name;
  int x, y, w, h;
};
// The inner rectangle covers columns 5 to 54 and rows 4 to 39, leaving a margin on all sides that
// must keep the background.
constexpr ClipCase kClips[] = {{"whole_screen", 0, 0, kWidth, kHeight}, {"inner", 5, 4, 50, 36}};

TEST_F(DriverTest, DrawingMatchesThePlainRasteriser) {
  const std::vector<RGBA> background = Pattern(kWidth, kHeight, 5);
  std::vector<DrawCase> cases = PrimitiveCases();
  for (DrawCase& blit : BlitCases()) cases.push_back(std::move(blit));
  for (const ClipCase& clip : kClips) {
    for (const DrawCase& drawCase : cases) {
      // FillScreen resets the clipping rectangle, so the case's own is set after it.
      FillScreen(background);
      driver.SetClippingRectangle(clip.x, clip.y, clip.w, clip.h);
      drawCase.onScreen(driver);

      // The expected picture starts from the same background, as blending depends on what is
      // already there.
      std::vector<RGBA> expected = background;
      Canvas canvas = MakeCanvas(expected.data(), kWidth, kHeight);
      canvas.left = clip.x;
      canvas.top = clip.y;
      // The driver is given a width, but the canvas holds its last column: 5 + 50 - 1 = 54.
      // Without the 1 the plain drawing would be one column and one row larger.
      canvas.right = clip.x + clip.w - 1;
      canvas.bottom = clip.y + clip.h - 1;
      drawCase.onBuffer(canvas);
      ExpectScreen(expected, drawCase.name + " clipped to " + clip.name);
    }
  }
}

TEST_F(DriverTest, ClippingRectangleIsCutToTheScreen) {
  struct Case {
    ClipCase given;
    int x, y, w, h;
  };
  // What lies outside the screen is cut off, and the rest is not moved. From -5 a width of 20
  // leaves 15 columns, and from -7 a height of 20 leaves 13 rows. From (50, 40) there are 64 - 50
  // = 14 columns and 48 - 40 = 8 rows left.
  const Case cases[] = {
      {{"inside", 3, 4, 20, 10}, 3, 4, 20, 10},
      {{"over_the_top_left", -5, -7, 20, 20}, 0, 0, 15, 13},
      {{"over_the_bottom_right", 50, 40, 100, 100}, 50, 40, 14, 8},
      {{"larger_than_the_screen", -1, -1, 1000, 1000}, 0, 0, kWidth, kHeight},
  };
  for (const Case& c : cases) {
    driver.SetClippingRectangle(c.given.x, c.given.y, c.given.w, c.given.h);
    // No expected value is -1, so a value that the driver does not set is noticed.
    int x = -1, y = -1, w = -1, h = -1;
    driver.GetClippingRectangle(&x, &y, &w, &h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({c.x, c.y, c.w, c.h}))
        << c.given.name;
  }
}

TEST_F(DriverTest, EmptyClippingRectangleStopsAllDrawing) {
  const ClipCase empty[] = {{"right_of_the_screen", 100, 0, 10, 10},
                            {"above_the_screen", 0, -20, 10, 10},
                            {"no_width", 10, 10, 0, 10},
                            {"negative_height", 10, 10, 10, -4}};
  const std::vector<RGBA> background = Pattern(kWidth, kHeight, 5);
  std::vector<DrawCase> cases = PrimitiveCases();
  for (DrawCase& blit : BlitCases()) cases.push_back(std::move(blit));
  for (const ClipCase& clip : empty) {
    FillScreen(background);
    driver.SetClippingRectangle(clip.x, clip.y, clip.w, clip.h);
    int x, y, w, h;
    driver.GetClippingRectangle(&x, &y, &w, &h);
    // It is enough for one side to be zero; the driver may report the other as it likes.
    EXPECT_TRUE(w == 0 || h == 0) << clip.name;
    // All cases run on the same screen with a single comparison at the end, because none of them
    // may change a pixel.
    for (const DrawCase& drawCase : cases) drawCase.onScreen(driver);
    ExpectScreen(background, std::string("everything clipped to ") + clip.name);
  }
}

TEST_F(DriverTest, GrabsIgnoreTheClippingRectangleAndStayOnTheScreen) {
  const std::vector<RGBA> background = Pattern(kWidth, kHeight, 5);
  FillScreen(background);
  // The grab in the next line has to return the whole screen although drawing is now limited to 4
  // x 4 pixels.
  driver.SetClippingRectangle(10, 10, 4, 4);
  ExpectScreen(background, "DirectGrab of the whole screen");

  // The part of a grab beyond the screen leaves the caller's pixels alone.
  const std::vector<RGBA> overhanging = Grab(kWidth - 2, kHeight - 1, 4, 2);
  const RGBA untouched = MakeRGBA(1, 2, 3, 4);
  // The grab of 4 x 2 pixels starts at (62, 47), on the last row. Just the first two pixels of its
  // first row are on the screen; the other six keep the marker colour that Grab put there.
  const std::vector<RGBA> expected = {background[size_t(kHeight - 1) * kWidth + kWidth - 2],
                                      background[size_t(kHeight - 1) * kWidth + kWidth - 1],
                                      untouched,
                                      untouched,
                                      untouched,
                                      untouched,
                                      untouched,
                                      untouched};
  EXPECT_EQ(overhanging, expected);

  // An image grabbed over the left edge holds the on-screen part.
  VideoImage image = driver.GrabImage(-10, 2, 20, 5);
  ASSERT_NE(image, nullptr);
  // From -10 a width of 20 reaches column 9, so the image is cut to 10 columns. Unlike DirectGrab,
  // which keeps the caller's layout, GrabImage makes a smaller image.
  ASSERT_EQ(driver.GetImageWidth(image), 10);
  ASSERT_EQ(driver.GetImageHeight(image), 5);
  const RGBA* pixels = driver.LockImage(image);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Column 0 of the image is column 0 of the screen, and its row 0 is row 2.
      EXPECT_EQ(pixels[y * 10 + x], background[size_t(y + 2) * kWidth + x]) << x << ", " << y;
    }
  }
  driver.UnlockImage(image, 0);
  driver.DestroyImage(image);

  EXPECT_EQ(driver.GrabImage(kWidth, 0, 5, 5), nullptr) << "a grab wholly off the screen";
}

TEST_F(DriverTest, ImagesHoldACopyOfTheirPixels) {
  std::vector<RGBA> pixels = Pattern(kImageWidth, kImageHeight, 3);
  VideoImage image = driver.CreateImage(kImageWidth, kImageHeight, pixels.data());
  ASSERT_NE(image, nullptr);
  const std::vector<RGBA> original = pixels;
  // The source is overwritten after the image is made. An image that had kept the pointer instead
  // of a copy would now show zeros.
  pixels.assign(pixels.size(), MakeRGBA(0, 0, 0, 0));
  EXPECT_EQ(driver.GetImageWidth(image), kImageWidth);
  EXPECT_EQ(driver.GetImageHeight(image), kImageHeight);
  const RGBA* locked = driver.LockImage(image);
  EXPECT_EQ(std::vector<RGBA>(locked, locked + original.size()), original);
  driver.UnlockImage(image, 0);
  driver.DestroyImage(image);

  // A width of zero, a negative height and missing pixels each give null and no image.
  EXPECT_EQ(driver.CreateImage(0, 5, original.data()), nullptr);
  EXPECT_EQ(driver.CreateImage(5, -1, original.data()), nullptr);
  EXPECT_EQ(driver.CreateImage(5, 5, nullptr), nullptr);
}

TEST_F(DriverTest, FullScreenToggledTwiceReturnsToTheWindow) {
  const auto fullScreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
  // The tests compare with the state found here, so the check does not depend on how the driver
  // starts.
  const bool first = fullScreen();
  const std::vector<RGBA> background = Pattern(kWidth, kHeight, 5);
  FillScreen(background);
  ASSERT_TRUE(driver.ToggleFullScreen());
  EXPECT_NE(fullScreen(), first);
  // A frame is presented in both states, so the driver has to cope with the changed output size
  // before it is switched back.
  driver.FlipScreen();
  ASSERT_TRUE(driver.ToggleFullScreen());
  EXPECT_EQ(fullScreen(), first);
  driver.FlipScreen();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // Nothing was drawn since FillScreen, so the back buffer must have survived both switches.
  ExpectScreen(background, "the back buffer after full screen and back");
}

// The window's pixels as RGBA (the software renderer that the driver uses headless draws on
// the window's own surface); `width` and `height` are set to the window surface's size.
std::vector<RGBA> ShownPixels(SDL_Window* window, int* width, int* height) {
  // This surface belongs to the window and must not be freed; the converted copy below is this
  // function's own.
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  SDL_Surface* rgba =
      shown ? SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  // On failure the result is empty and the two sizes are left as they were, so callers set them
  // beforehand.
  if (!rgba) return {};
  *width = rgba->w;
  *height = rgba->h;
  std::vector<RGBA> pixels(size_t(rgba->w) * rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
    // Rows are copied one at a time because a surface's pitch may be larger than its width in
    // bytes.
    std::memcpy(&pixels[size_t(y) * rgba->w], row, size_t(rgba->w) * sizeof(RGBA));
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

// Expects the window to show `frame` (w x h) opaque, each pixel as a square of the largest
// whole factor that fits, centred, with black bars around it.
void ExpectShown(SDL_Window* window, const std::vector<RGBA>& frame, int w, int h,
                 const std::string& what) {
  int shownWidth = 0, shownHeight = 0;
  const std::vector<RGBA> shown = ShownPixels(window, &shownWidth, &shownHeight);
  ASSERT_FALSE(shown.empty()) << what << ": " << SDL_GetError();
  // The smaller of the two whole factors fits both ways, and the space left over is split between
  // the sides. A 60 x 48 frame in a 200 x 150 window gets the factor 3, with bars of 10 columns at
  // the left and 3 rows at the top.
  const int factor = std::min(shownWidth / w, shownHeight / h);
  const int left = (shownWidth - w * factor) / 2, top = (shownHeight - h * factor) / 2;
  int differing = 0;
  for (int y = 0; y < shownHeight; ++y) {
    for (int x = 0; x < shownWidth; ++x) {
      const int frameX = (x - left) / factor, frameY = (y - top) / factor;
      // Division rounds towards zero, so a bar pixel just left of the frame also gives frameX 0.
      // The comparisons with left and top keep it out of the frame.
      const bool inFrame = x >= left && y >= top && frameX < w && frameY < h;
      RGBA expected = inFrame ? frame[size_t(frameY) * w + frameX] : MakeRGBA(0, 0, 0);
      // The frame's own alpha must not show in the window: the colours are expected as they are,
      // not blended with black.
      expected.alpha = 255;
      const RGBA actual = shown[size_t(y) * shownWidth + x];
      if (actual != expected && differing++ == 0) {
        ADD_FAILURE() << what << ": first difference at (" << x << ", " << y << ") of "
                      << shownWidth << " x " << shownHeight << ": "
                      << ::testing::PrintToString(actual) << " instead of "
                      << ::testing::PrintToString(expected);
      }
    }
  }
  EXPECT_EQ(differing, 0) << what;
}

TEST_F(DriverTest, FlipShowsTheBackBufferOpaqueAndScaled) {
  struct Case {
    const char* name;
    const char* settings;
    int width, height;
  };
  // Factors 2, 3 and 5 take the copy's three ways of enlarging, and odd sizes its tails.
  const Case cases[] = {
      {"scale_1", "[Video]\nScale=1\n", kWidth, kHeight},
      {"scale_2", "[Video]\nScale=2\n", kWidth, kHeight},
      {"scale_2_odd", "[Video]\nScale=2\n", 37, 5},
      {"scale_3", "[Video]\nScale=3\n", kWidth, kHeight},
      {"scale_5", "[Video]\nScale=5\n", 21, kHeight},
  };
  for (const Case& c : cases) {
    RestartWith(c.settings);
    // RestartWith starts the usual 64 x 48 mode, and this second start changes it to the size of
    // the case without closing the driver in between.
    ASSERT_TRUE(driver.InitVideoDriver(window, c.width, c.height)) << c.name;
    const std::vector<RGBA> frame = Pattern(c.width, c.height, 9);
    // FillScreen is made for the usual size, so the frame is copied directly. The new mode's
    // clipping rectangle covers its whole screen.
    driver.DirectBlit(0, 0, c.width, c.height, frame.data(), REPLACE);
    driver.FlipScreen();
    ExpectShown(window, frame, c.width, c.height, c.name);
  }
}

TEST_F(DriverTest, LetterboxBarsAreClearedInFullScreen) {
  RestartWith("[Video]\nFullScreen=1\n");
  // White fills the display first, so bars that are not cleared in the narrower mode would show
  // it.
  FillScreen(std::vector<RGBA>(size_t(kWidth) * kHeight, MakeRGBA(255, 255, 255)));
  driver.FlipScreen();
  // A width that does not divide the offscreen display's leaves bars where white was shown.
  constexpr int kNarrowWidth = 60;
  ASSERT_TRUE(driver.InitVideoDriver(window, kNarrowWidth, kHeight));
  int shownWidth = 0, shownHeight = 0;
  ShownPixels(window, &shownWidth, &shownHeight);
  // Without a remainder the frame could fill the full width, and the test would pass without
  // having looked at any side bars.
  ASSERT_NE(shownWidth % kNarrowWidth, 0) << "no bars on a display " << shownWidth << " wide";
  const std::vector<RGBA> frame = Pattern(kNarrowWidth, kHeight, 9);
  driver.DirectBlit(0, 0, kNarrowWidth, kHeight, frame.data(), REPLACE);
  driver.FlipScreen();
  ExpectShown(window, frame, kNarrowWidth, kHeight, "letterboxed");
}

TEST_F(DriverTest, FlipFollowsTheScaleThroughFullScreenAndBack) {
  RestartWith("[Video]\nScale=2\n");
  const std::vector<RGBA> frame = Pattern(kWidth, kHeight, 4);
  // The frame is drawn once. All three presentations take it from the back buffer, at the scale
  // that fits the window at that moment.
  FillScreen(frame);
  driver.FlipScreen();
  ExpectShown(window, frame, kWidth, kHeight, "in the window");
  ASSERT_TRUE(driver.ToggleFullScreen());
  driver.FlipScreen();
  ExpectShown(window, frame, kWidth, kHeight, "in full screen");
  ASSERT_TRUE(driver.ToggleFullScreen());
  driver.FlipScreen();
  ExpectShown(window, frame, kWidth, kHeight, "back in the window");
}

TEST_F(DriverTest, LinearFilterShowsAnEvenFrameUnchanged) {
  RestartWith("[Video]\nScale=2\nFilter=linear\n");
  // A linear filter mixes neighbouring pixels, so just an even colour can be compared exactly. The
  // low alpha shows that presenting ignores it with this filter too.
  const std::vector<RGBA> frame(size_t(kWidth) * kHeight, MakeRGBA(40, 120, 200, 17));
  FillScreen(frame);
  driver.FlipScreen();
  ExpectShown(window, frame, kWidth, kHeight, "linear filter");
}

TEST_F(DriverTest, ModeSwitchMakesAFreshScreen) {
  // The screen before this had another size. The new one must start with a clipping rectangle of
  // its full 32 x 24 and with opaque black, keeping nothing of the old.
  driver.CloseVideoDriver();
  ASSERT_TRUE(driver.InitVideoDriver(window, 32, 24));
  int x, y, w, h;
  driver.GetClippingRectangle(&x, &y, &w, &h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 32, 24}));
  std::vector<RGBA> grabbed(32 * 24);
  driver.DirectGrab(0, 0, 32, 24, grabbed.data());
  EXPECT_EQ(grabbed, std::vector<RGBA>(32 * 24, MakeRGBA(0, 0, 0, 255)));

  // A width of zero and a missing window are both refused, and after that the driver has no mode.
  // The calls below must cope with this.
  EXPECT_FALSE(driver.InitVideoDriver(window, 0, 24));
  EXPECT_FALSE(driver.InitVideoDriver(nullptr, 32, 24));
  // With no mode, drawing and presenting do nothing.
  driver.DrawRectangle(0, 0, 10, 10, MakeRGBA(255, 255, 255));
  driver.FlipScreen();
  // With no mode the switch still reports success.
  EXPECT_TRUE(driver.ToggleFullScreen());
}

TEST_F(DriverTest, SettingsFileIsWrittenWithTheDefaults) {
  CConfigFile settings;
  ASSERT_TRUE(settings.Load(SettingsPath().c_str(), HostFileSystem()));
  // The fallback of -1 differs from the expected 0, so a key that was not written is noticed.
  EXPECT_EQ(settings.ReadInt("Video", "Scale", -1), 0);
  EXPECT_EQ(settings.ReadString("Video", "Filter", ""), "nearest");
  EXPECT_EQ(settings.ReadInt("Video", "FullScreen", -1), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, kWidth) << "the offscreen driver scales by 1 unless told otherwise";
  EXPECT_EQ(h, kHeight);
}

TEST_F(DriverTest, SettingsChooseScaleAndFullScreen) {
  // The window must become 3 * 64 = 192 by 3 * 48 = 144 pixels, which shows that the file was read
  // before the window was sized.
  RestartWith("[Video]\nScale=3\nFilter=linear\nFullScreen=0\n");
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 3 * kWidth);
  EXPECT_EQ(h, 3 * kHeight);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);

  // The file names full screen alone, so the other settings are left out. Starting this way, the
  // first toggle has to lead back to a window.
  RestartWith("[Video]\nFullScreen=1\n");
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  ASSERT_TRUE(driver.ToggleFullScreen());
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
}

}  // namespace
