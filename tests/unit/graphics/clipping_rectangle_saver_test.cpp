// The clipping rectangle saver on the built video driver, loaded as the engine loads it from
// a base directory of the test's own, in a window on SDL's offscreen driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>

#include "graphics/clipping_rectangle_saver.h"
#include "graphics/video.h"
#include "host/main_window.h"

namespace {

namespace fs = std::filesystem;

using Rectangle = std::array<int, 4>;

// The four values are x, y, width and height, in the order in which the driver gives them.
Rectangle ClippingRectangle() {
  Rectangle clip{};
  Video().GetClippingRectangle(&clip[0], &clip[1], &clip[2], &clip[3]);
  return clip;
}

TEST(ClippingRectangleSaver, RestoresTheRectangleItFound) {
  const fs::path driver = VARDEL_VIDEO_DRIVER_PATH;
  // A build without the driver skips the test instead of failing it.
  if (!fs::exists(driver)) GTEST_SKIP() << "the video driver is not built: " << driver;
  // SDL reads this variable when its video part starts, so it is set before the window is made.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // mkdtemp writes the final name into its argument, which therefore has to be an array that can
  // be changed.
  char folder[] = "/tmp/vardel-clip-saver-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const fs::path base = folder;
  fs::create_directories(base / "system/video");
  fs::copy_file(driver, base / "system/video/standard32.so");
  setenv("VARDEL_DIRECTORY", folder, 1);
  ASSERT_TRUE(RegisterWindowClass() && CreateMainWindow());
  ASSERT_TRUE(LoadVideoDriver("standard32.so"));
  SwitchResolution(64, 48);

  Video().SetClippingRectangle(3, 4, 20, 10);
  {
    // The savers nest: the inner one must bring back 0, 0, 64, 48, which was set after the outer
    // one was made, and the outer one the first rectangle.
    ClippingRectangleSaver saved;
    Video().SetClippingRectangle(0, 0, 64, 48);
    EXPECT_EQ(ClippingRectangle(), (Rectangle{0, 0, 64, 48}));
    {
      ClippingRectangleSaver inner;
      Video().SetClippingRectangle(10, 10, 1, 1);
    }
    EXPECT_EQ(ClippingRectangle(), (Rectangle{0, 0, 64, 48}));
  }
  EXPECT_EQ(ClippingRectangle(), (Rectangle{3, 4, 20, 10}));

  // The driver goes before the window it draws in.
  UnloadVideoDriver();
  DestroyMainWindow();
  unsetenv("VARDEL_DIRECTORY");
  fs::remove_all(base);
}

}  // namespace
