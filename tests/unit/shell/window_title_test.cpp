// The window title while a game runs: "<name> - Vardel v1.13" from the manifest's name,
// "Vardel v1.13" without one. Each case is one real run of CGameEngine in a window on SDL's
// offscreen driver with the built video driver; the title is read back from SDL.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/default_file_system.h"
#include "graphics/video.h"
#include "host/directory.h"
#include "host/main_window.h"
#include "script/game_info.h"
#include "shell/game_engine.h"

namespace {

namespace fs = std::filesystem;

fs::path BuiltVideoDriver() { return VARDEL_VIDEO_DRIVER_PATH; }

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

DecodedImage OnePixel() {
  DecodedImage image;
  image.width = image.height = 1;
  image.pixels.assign(1, MakeRGBA(255, 255, 255, 255));
  return image;
}

std::string WindowTitle() { return SDL_GetWindowTitle(GetMainWindow()); }

struct TitleCase {
  const char* manifest;
  const char* title;
};

TEST(WindowTitle, FollowsTheManifestNameOfEachRun) {
  const fs::path driver = BuiltVideoDriver();
  if (!fs::exists(driver)) GTEST_SKIP() << "the video driver is not built: " << driver;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("VARDEL_INPUT_PLAYBACK");

  char folder[] = "/tmp/vardel-window-title-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const fs::path base = folder;
  fs::create_directories(base / "system/video");
  fs::create_directories(base / "system/scripts");
  fs::create_directories(base / "game/scripts");
  fs::copy_file(driver, base / "system/video/standard32.so");
  WriteFile(base / "game/scripts/main.js", "function game() {}\n");
  setenv("VARDEL_DIRECTORY", folder, 1);

  ASSERT_TRUE(RegisterWindowClass() && CreateMainWindow());
  EXPECT_EQ(WindowTitle(), "Vardel v1.13");
  ASSERT_TRUE(LoadVideoDriver("standard32.so"));

  SystemResources resources;
  resources.arrow = resources.upArrow = resources.downArrow = OnePixel();
  const std::vector<GameInfo> games;
  // In order: each title replaces the one of the run before.
  const TitleCase cases[] = {
      {"name=Quest\nscript=main.js\n", "Quest - Vardel v1.13"},
      {"script=main.js\n", "Vardel v1.13"},
      {"name=100%s done %d\nscript=main.js\n", "100%s done %d - Vardel v1.13"},
      {"name=\nscript=main.js\n", "Vardel v1.13"},
      {"name= Two  words \nscript=main.js\n", " Two  words  - Vardel v1.13"},
  };
  {
    ScopedDirectory game((base / "game").string());
    ASSERT_TRUE(game.Entered());
    CGameEngine engine(HostFileSystem(), resources, games, (base / "system/scripts").string(),
                       "");
    for (const TitleCase& entry : cases) {
      WriteFile(base / "game/game.vgd", entry.manifest);
      EXPECT_EQ(engine.Run(), "");
      EXPECT_EQ(WindowTitle(), entry.title) << "manifest: " << entry.manifest;
    }
  }

  UnloadVideoDriver();
  DestroyMainWindow();
  fs::remove_all(base);
}

}  // namespace
