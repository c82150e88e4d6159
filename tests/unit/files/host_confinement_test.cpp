// The real-location check of a game's host files: names that stay inside the game folder
// but lead out of it through a symbolic link are refused, for reading and for writing, on
// the host file system and on a package's host files.
#include "files/host_confinement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/confined_file_system.h"
#include "files/default_file_system.h"
#include "files/package_file_system.h"
#include "package_test_support.h"

namespace {

namespace fs = std::filesystem;

// A base directory with a game folder, the shared folder and, beside them, the rest of the
// machine: a game folder holding links into the shared folder, out of everything, and
// nowhere.
class ConfinementTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteHostFile(folder.Path("game/scripts/main.js"), "main");
    WriteHostFile(folder.Path("common/shared.js"), "shared");
    WriteHostFile(folder.Path("outside/hostname"), "secret");
    fs::create_directories(folder.Path("game/save"));
    Link("../common/shared.js", "game/to_common.js");
    Link("scripts/main.js", "game/to_main.js");
    Link("../outside/hostname", "game/scripts/to_outside.js");
    Link("../../outside", "game/scripts/out");
    Link("../outside/none.txt", "game/dangling.txt");
    Link("../outside", "game/save_out");
  }

  void Link(const std::string& target, const std::string& name) {
    fs::create_symlink(target, folder.Path(name));
  }

  HostConfinement GameConfinement() const {
    return HostConfinement({folder.Path("game"), folder.Path("common"), folder.Path("none")});
  }

  TempFolder folder;
};

TEST_F(ConfinementTest, ARealLocationOutsideTheRootsIsRefused) {
  CurrentDirectory game(folder.Path("game"));
  const HostConfinement confinement = GameConfinement();
  const struct {
    const char* path;
    int mode;
    bool permitted;
  } cases[] = {
      {"scripts/main.js", FILE_READ, true},
      {"scripts\\main.js", FILE_READ, true},
      {"to_main.js", FILE_READ, true},               // a link inside the game
      {"to_common.js", FILE_READ, true},             // a link into the shared folder
      {"../common/shared.js", FILE_READ, true},
      {"missing.js", FILE_READ, true},               // nothing there to read
      {"save/new.ini", FILE_WRITE, true},            // created inside the game
      {"scripts/main.js", FILE_WRITE, true},
      {"scripts/to_outside.js", FILE_READ, false},
      {"scripts/to_outside.js", FILE_WRITE, false},
      {"scripts/out/hostname", FILE_READ, false},    // through a linked folder
      {"scripts/out/new.txt", FILE_WRITE, false},
      {"save_out/new.ini", FILE_WRITE, false},
      {"dangling.txt", FILE_READ, false},            // a link that leads nowhere
      {"dangling.txt", FILE_WRITE, false},           // writing would create its target
      {"../outside/hostname", FILE_READ, false},     // no link, just outside
      {"../outside/new.txt", FILE_WRITE, false},
      {"", FILE_READ, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(confinement.Permits(c.path, c.mode), c.permitted)
        << c.path << (c.mode == FILE_WRITE ? " for writing" : " for reading");
  }
  EXPECT_TRUE(confinement.Holds("."));
  EXPECT_TRUE(confinement.Holds("scripts"));
  EXPECT_FALSE(confinement.Holds("scripts/out"));
  EXPECT_FALSE(confinement.Holds(".."));
  EXPECT_FALSE(confinement.Holds("missing.js"));
  EXPECT_FALSE(HostConfinement().Holds("."));
}

TEST_F(ConfinementTest, TheGameFileSystemOpensOnlyWhatTheConfinementPermits) {
  CurrentDirectory game(folder.Path("game"));
  ConfinedFileSystem files(HostFileSystem(), GameConfinement());
  EXPECT_STREQ(files.GetName(), "default");
  auto main = files.Open("to_main.js", FILE_READ);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ReadAll(*main), "main");
  EXPECT_EQ(files.Open("scripts/to_outside.js", FILE_READ), nullptr);
  EXPECT_EQ(files.Open("scripts/out/hostname", FILE_WRITE), nullptr);
  EXPECT_EQ(files.Open(nullptr, FILE_READ), nullptr);
  EXPECT_EQ(ReadHostFile(folder.Path("outside/hostname")), "secret");
  EXPECT_FALSE(fs::exists(folder.Path("outside/none.txt")));
  EXPECT_EQ(files.Open("dangling.txt", FILE_WRITE), nullptr);
  EXPECT_FALSE(fs::exists(folder.Path("outside/none.txt")));
}

// A package game works in its folder below packages/: its entries are no host paths, its
// host files are.
TEST_F(ConfinementTest, APackageServesItsEntriesButNoHostFileOutside) {
  const std::string packagePath = folder.Path("game.vkg");
  WriteHostFile(packagePath, BuildTestPackage({{"scripts/packed.js", "packed"},
                                               {"scripts/to_outside.js", "entry"}}));
  CPackageFileSystem package(packagePath.c_str(), true);
  ASSERT_TRUE(package.IsOpen());
  CurrentDirectory game(folder.Path("game"));
  ConfinedFileSystem files(package, GameConfinement());
  EXPECT_STREQ(files.GetName(), "package");
  auto packed = files.Open("scripts/packed.js", FILE_READ);
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(ReadAll(*packed), "packed");
  auto host = files.Open("scripts/main.js", FILE_READ);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(ReadAll(*host), "main");
  EXPECT_EQ(files.Open("scripts/to_outside.js", FILE_READ), nullptr);
  EXPECT_EQ(files.Open("scripts/out/hostname", FILE_READ), nullptr);
  EXPECT_EQ(files.Open("save_out/new.ini", FILE_WRITE), nullptr);
  EXPECT_FALSE(fs::exists(folder.Path("outside/new.ini")));
}

}  // namespace
