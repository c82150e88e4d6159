// The package writer's choice of files: what a game folder puts into its package.
#include "game_folder.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// The paths keep the order in which the entries were delivered, so the comparisons in the tests
// check that order as well as the choice of files.
std::vector<std::string> PackedPaths(const TempFolder& folder, bool includeWritten) {
  std::vector<PackageEntry> entries;
  std::string error;
  EXPECT_TRUE(
      ReadGameFolder(folder.Root(), folder.Path("game.vkg"), includeWritten, entries, error))
      << error;
  std::vector<std::string> paths;
  for (const PackageEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

TEST(GameFolder, TheFoldersAGameWritesStayOutUnlessAskedFor) {
  TempFolder folder;
  for (const char* path : {"game.vgd", "scripts/main.js", "save/game1", "other/raw.bin",
                           "logs/run.log", "images/save/a.png", "saves/kept", "game.vkg"}) {
    WriteHostFile(folder.Path(path), path);
  }
  // Only save, other and logs directly below the game folder are left out. A deeper folder of the
  // same name, images/save, stays in, and so does saves, which merely begins alike. The package
  // game.vkg is absent from both lists because it is the output path, and it would otherwise be
  // packed into itself.
  const std::vector<std::string> fresh = {"game.vgd", "images/save/a.png", "saves/kept",
                                          "scripts/main.js"};
  EXPECT_EQ(PackedPaths(folder, false), fresh);
  const std::vector<std::string> everything = {
      "game.vgd",   "images/save/a.png", "logs/run.log",   "other/raw.bin",
      "save/game1", "saves/kept",        "scripts/main.js"};
  EXPECT_EQ(PackedPaths(folder, true), everything);
}

TEST(GameFolder, EntriesHoldTheFilesBytes) {
  TempFolder folder;
  // The length is given explicitly because a string built from the bare literal would end at the
  // zero byte and hold only "x".
  WriteHostFile(folder.Path("data/a.bin"), std::string("x\0y", 3));
  std::vector<PackageEntry> entries;
  std::string error;
  ASSERT_TRUE(ReadGameFolder(folder.Root(), folder.Path("out.vkg"), false, entries, error));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].bytes, std::string("x\0y", 3));
  // A missing folder is reported as an error, not taken for an empty game.
  EXPECT_FALSE(
      ReadGameFolder(folder.Path("missing"), folder.Path("out.vkg"), false, entries, error));
  EXPECT_NE(error.find("could not list"), std::string::npos);
}

}  // namespace
