/*
 * Checks the file system that works directly on the host's disk, and the files it opens. The first
 * tests cover opening: which paths and modes are refused, when a file is created, and how
 * separators are read. The later ones follow the position through reads, writes, seeks and size
 * queries. Content is prepared and verified with separate host helpers, so a written file has to
 * be closed before it is compared.
 */
#include "files/default_file_system.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(DefaultFileSystem, IsNamedDefaultAndShared) {
  EXPECT_STREQ(HostFileSystem().GetName(), "default");
  EXPECT_EQ(&HostFileSystem(), &HostFileSystem());
}

// A folder needs a check of its own, because on Linux the C library's fopen can open one for
// reading. The last line opens the same file that mode 0 was refused for, which shows that the
// mode caused the refusal.
TEST(DefaultFileSystem, RefusesWhatCannotBeReadAsAFile) {
  TempFolder folder;
  WriteHostFile(folder.Path("maps/map.rmp"), "map");
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing file", folder.Path("maps/none.rmp")},
      {"name differing in case", folder.Path("maps/Map.rmp")},
      {"missing folder", folder.Path("nowhere/map.rmp")},
      {"a folder", folder.Path("maps")},
      {"a folder with a trailing slash", folder.Path("maps/")},
      {"empty path", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostFileSystem().Open(c.path.c_str(), FILE_READ), nullptr) << c.name;
  }
  EXPECT_EQ(HostFileSystem().Open(nullptr, FILE_READ), nullptr);
  EXPECT_EQ(HostFileSystem().Open(folder.Path("maps/map.rmp").c_str(), 0), nullptr);
  EXPECT_NE(HostFileSystem().Open(folder.Path("maps/map.rmp").c_str(), FILE_READ), nullptr);
}

TEST(DefaultFileSystem, WritingCreatesOrReplacesButNeedsTheFolder) {
  TempFolder folder;
  const std::string path = folder.Path("save.txt");
  // The old content is longer than the new, so a write that did not cut the file first would leave
  // its tail behind.
  WriteHostFile(path, "an older and longer content");
  {
    // The inner scope destroys the file before the host reads it back, so that nothing written is
    // still waiting in a buffer.
    auto file = HostFileSystem().Open(path.c_str(), FILE_WRITE);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Write("new", 3), 3);
  }
  EXPECT_EQ(ReadHostFile(path), "new");
  EXPECT_EQ(HostFileSystem().Open(folder.Path("nowhere/save.txt").c_str(), FILE_WRITE), nullptr);
  EXPECT_EQ(HostFileSystem().Open(folder.Root().c_str(), FILE_WRITE), nullptr);
}

TEST(DefaultFileSystem, BackslashesSeparateFolders) {
  TempFolder folder;
  WriteHostFile(folder.Path("scripts/main.js"), "game();");
  std::string path = folder.Root() + "\\scripts\\main.js";
  auto file = HostFileSystem().Open(path.c_str(), FILE_READ);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ReadAll(*file), "game();");
}

// Reading 3 of the 10 bytes leaves the position at 3, and asking for the size must not move it.
// The next read wants 16 and gets the remaining 7. At the end, further reads return 0.
TEST(DefaultFile, SizeKeepsThePositionAndReadsEndShort) {
  TempFolder folder;
  WriteHostFile(folder.Path("data.bin"), "0123456789");
  auto file = HostFileSystem().Open(folder.Path("data.bin").c_str(), FILE_READ);
  ASSERT_NE(file, nullptr);
  char buffer[16] = {};
  EXPECT_EQ(file->Read(buffer, 3), 3);
  EXPECT_EQ(file->Size(), 10);
  EXPECT_EQ(file->Tell(), 3);
  EXPECT_EQ(file->Read(buffer, 16), 7);
  EXPECT_EQ(std::string(buffer, 7), "3456789");
  EXPECT_EQ(file->Read(buffer, 16), 0);
  EXPECT_EQ(file->Read(buffer, -1), 0);
  EXPECT_EQ(file->Write("x", 1), 0);  // opened for reading only

  file->Seek(8);
  EXPECT_EQ(file->Tell(), 8);
  EXPECT_EQ(file->Read(buffer, 16), 2);
  file->Seek(-5);  // an impossible position leaves the file where it was
  EXPECT_EQ(file->Tell(), 10);
}

TEST(DefaultFile, SizeOfAFileBeingWritten) {
  TempFolder folder;
  auto file = HostFileSystem().Open(folder.Path("log.txt").c_str(), FILE_WRITE);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Write("hello", 5), 5);
  EXPECT_EQ(file->Size(), 5);
  file->Seek(1);
  // Writing after a seek replaces bytes in place and inserts none: "hello" becomes "hEllo" and
  // keeps its 5 bytes.
  EXPECT_EQ(file->Write("E", 1), 1);
  EXPECT_EQ(file->Tell(), 2);
  file.reset();
  EXPECT_EQ(ReadHostFile(folder.Path("log.txt")), "hEllo");
}

}  // namespace
