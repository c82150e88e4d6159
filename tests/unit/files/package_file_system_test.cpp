/*
 * Builds small packages with the package writer, puts them in a temporary folder and reads them
 * back through CPackageFileSystem. The fixture's Open writes game.vkg and opens it; the tests then
 * ask the package for files by name and compare the bytes with those that went in. They cover
 * reads and seeks inside an entry, the matching of reduced names, and the choice between an entry
 * and a host file. Tests that depend on host files first make the temporary folder the current
 * directory, because relative host names are resolved there.
 */
#include "files/package_file_system.h"

#include <gtest/gtest.h>

#include "package_test_support.h"

namespace {

// The seeds differ, so a read that strayed from one entry into the other would show as wrong
// bytes.
const std::string kLarge = RandomBytes(20000, 1);
const std::string kOther = RandomBytes(15000, 2);

class PackageTest : public ::testing::Test {
protected:
  // Writes the package and opens it.
  std::unique_ptr<CPackageFileSystem> Open(const std::vector<PackageEntry>& entries,
                                           bool allowHostFiles = false) {
    // A later call overwrites this same file, so a test that opens two packages must let go of the
    // first before it opens the second.
    const std::string path = folder.Path("game.vkg");
    WriteHostFile(path, BuildTestPackage(entries));
    return std::make_unique<CPackageFileSystem>(path.c_str(), allowHostFiles);
  }

  std::vector<PackageEntry> GameEntries() const {
    return {{"game.vgd", "name=Test\nscript=main.js\n"},
            {"scripts\\main.js", "function game() {}\n"},
            {"images/large.bin", kLarge},
            {"images/other.bin", kOther},
            {"empty.txt", ""}};
  }

  // The fixture outlives the locals of a test body, so packages and files are closed before the
  // folder is removed.
  TempFolder folder;
};

TEST_F(PackageTest, EveryEntryReadsBackWhateverTheChunkSize) {
  const auto package = Open(GameEntries());
  ASSERT_TRUE(package->IsOpen());
  EXPECT_STREQ(package->GetName(), "package");
  ASSERT_EQ(package->Entries().size(), 5u);
  for (const PackageEntry& entry : GameEntries()) {
    // 1 and 7 cut the data at odd places, 4096 is a whole buffer, and 100000 asks for more than
    // the largest entry's 20000 bytes at once.
    for (int chunk : {1, 7, 4096, 100000}) {
      auto file = package->Open(entry.path.c_str(), FILE_READ);
      ASSERT_NE(file, nullptr) << entry.path;
      EXPECT_EQ(file->Size(), static_cast<int>(entry.bytes.size()));
      EXPECT_EQ(ReadAll(*file, chunk), entry.bytes) << entry.path << " in chunks of " << chunk;
      EXPECT_EQ(file->Tell(), file->Size());
    }
  }
}

TEST_F(PackageTest, EntriesOfOnePackageReadInterleaved) {
  const auto package = Open(GameEntries());
  auto large = package->Open("images/large.bin", FILE_READ);
  auto other = package->Open("images/other.bin", FILE_READ);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(other, nullptr);
  std::string largeRead, otherRead;
  char buffer[3000];
  // With full reads the large entry takes seven rounds, six of 3000 bytes and one of 2000, while
  // the other advances by 7000 of its 15000 bytes. If the two files shared a read position or a
  // decompression state, their bytes would mix. The rest of the other entry is read after the
  // loop.
  for (int got; (got = large->Read(buffer, sizeof buffer)) > 0;) {
    largeRead.append(buffer, got);
    otherRead.append(buffer, other->Read(buffer, 1000));
  }
  otherRead += ReadAll(*other);
  EXPECT_EQ(largeRead, kLarge);
  EXPECT_EQ(otherRead, kOther);
}

TEST_F(PackageTest, SeeksForwardAndBack) {
  const auto package = Open(GameEntries());
  auto file = package->Open("images/large.bin", FILE_READ);
  ASSERT_NE(file, nullptr);
  std::string buffer(100, '\0');

  ASSERT_EQ(file->Read(buffer.data(), 100), 100);
  EXPECT_EQ(buffer, kLarge.substr(0, 100));
  file->Seek(0);
  EXPECT_EQ(file->Tell(), 0);
  ASSERT_EQ(file->Read(buffer.data(), 100), 100);
  EXPECT_EQ(buffer, kLarge.substr(0, 100));

  // The steps go ahead, back, to the same place again (from 9100, after the read), ahead, nearly
  // to the start, and to the last byte. At 19999 the read can give min(100, 20000 - 19999) = 1
  // byte.
  const int positions[] = {15000, 9000, 9000, 12345, 1, 19999};
  for (int position : positions) {
    file->Seek(position);
    EXPECT_EQ(file->Tell(), position);
    const int expected = std::min(100, static_cast<int>(kLarge.size()) - position);
    ASSERT_EQ(file->Read(buffer.data(), 100), expected) << position;
    EXPECT_EQ(buffer.substr(0, expected), kLarge.substr(position, expected)) << position;
  }

  // Seeks are held within the file: a target past the end stops at the size, 20000, and a negative
  // one at 0.
  file->Seek(1 << 30);
  EXPECT_EQ(file->Tell(), 20000);
  file->Seek(-3);
  EXPECT_EQ(file->Tell(), 0);
}

TEST_F(PackageTest, ReadingPastTheEndIsShortThenEmpty) {
  const auto package = Open(GameEntries());
  auto file = package->Open("images/other.bin", FILE_READ);
  ASSERT_NE(file, nullptr);
  // Five bytes are left, so a read of ten gives five and the next gives none. A negative count
  // also reads nothing, and an entry takes no writes.
  file->Seek(file->Size() - 5);
  char buffer[10];
  EXPECT_EQ(file->Read(buffer, 10), 5);
  EXPECT_EQ(std::string(buffer, 5), kOther.substr(kOther.size() - 5));
  EXPECT_EQ(file->Read(buffer, 10), 0);
  EXPECT_EQ(file->Read(buffer, -1), 0);
  EXPECT_EQ(file->Write("x", 1), 0);

  auto empty = package->Open("empty.txt", FILE_READ);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Size(), 0);
  EXPECT_EQ(empty->Read(buffer, 10), 0);
}

// Requested names are reduced first, as a folder game's host would resolve them.
TEST_F(PackageTest, PathsMatchExactlyWithEitherSeparator) {
  const auto package = Open(GameEntries());
  // Case matters, and a name that is a prefix of an entry or runs on past it does not match. A
  // leading separator survives reduction, so "/scripts/main.js" is a different name from
  // "scripts/main.js".
  const std::pair<const char*, bool> cases[] = {
      {"scripts/main.js", true},    {"scripts\\main.js", true}, {"images\\large.bin", true},
      {"Scripts/main.js", false},   {"scripts/Main.js", false}, {"scripts/main", false},
      {"scripts/main.jsx", false},  {"scripts//main.js", true},  {"/scripts/main.js", false},
      {"", false},
      {"images/../images/large.bin", true}, {"./scripts/./main.js", true},
      {"scripts/../../scripts/main.js", false},
  };
  // Names that no entry has are looked up on the host even when host files are not allowed to win.
  // This folder holds just game.vkg, so none of the names can be found there by chance.
  CurrentDirectory inFolder(folder.Root());
  for (const auto& [path, found] : cases) {
    EXPECT_EQ(package->Open(path, FILE_READ) != nullptr, found) << path;
  }
  EXPECT_EQ(package->Open(nullptr, FILE_READ), nullptr);
  EXPECT_EQ(package->Open("game.vgd", 0), nullptr);
}

TEST_F(PackageTest, TheFirstOfTwoEqualPathsWins) {
  // Both paths reduce to "a/b".
  const auto package = Open({{"a/b", "first"}, {"a\\b", "second"}});
  auto file = package->Open("a/b", FILE_READ);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ReadAll(*file), "first");
}

// Entry paths are reduced as requests are: a package writer's odd name finds its entry.
TEST_F(PackageTest, EntryPathsAreReducedToo) {
  // "x/../b" reduces to "b" and is found under either spelling. "../outside" climbs out of the
  // root and has no reduced form, so neither it nor "outside" reaches that entry.
  const auto package = Open({{"./images//a.png", "a"}, {"../outside", "b"}, {"x/../b", "c"}});
  CurrentDirectory inFolder(folder.Root());
  const std::pair<const char*, const char*> cases[] = {
      {"images/a.png", "a"}, {"./images//a.png", "a"}, {"b", "c"}, {"x/../b", "c"},
      {"../outside", nullptr}, {"outside", nullptr},
  };
  for (const auto& [path, content] : cases) {
    auto file = package->Open(path, FILE_READ);
    ASSERT_EQ(file != nullptr, content != nullptr) << path;
    if (file) {
      EXPECT_EQ(ReadAll(*file), content) << path;
    }
  }
}

TEST_F(PackageTest, HostFilesWinOnlyWhenAllowed) {
  CurrentDirectory inFolder(folder.Root());
  WriteHostFile(folder.Path("save/game1"), "host");
  WriteHostFile(folder.Path("host-only.txt"), "only on the host");
  const std::vector<PackageEntry> entries = {{"save/game1", "packaged"}};

  // The flag decides just the case where both places have the name. A file that exists on the host
  // alone opens with either setting, and a name found in neither place gives null.
  for (bool allowHostFiles : {true, false}) {
    const auto package = Open(entries, allowHostFiles);
    auto file = package->Open("save/game1", FILE_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(*file), allowHostFiles ? "host" : "packaged");
    auto hostOnly = package->Open("host-only.txt", FILE_READ);
    ASSERT_NE(hostOnly, nullptr) << allowHostFiles;
    EXPECT_EQ(ReadAll(*hostOnly), "only on the host");
    EXPECT_EQ(package->Open("missing.txt", FILE_READ), nullptr);
  }
}

TEST_F(PackageTest, WritesGoToHostFiles) {
  CurrentDirectory inFolder(folder.Root());
  // This file is here to create the save folder. Opening for writing makes no folders, which is
  // why "nowhere/game2" fails below.
  WriteHostFile(folder.Path("save/.keep"), "");
  const auto package = Open({{"save/game1", "packaged"}}, true);
  {
    // The backslash name is reduced before it reaches the host, so it writes save/game1. The inner
    // block closes the file, so that its bytes are on disk before they are read back.
    auto file = package->Open("save\\game1", FILE_WRITE);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Write("saved", 5), 5);
  }
  EXPECT_EQ(ReadHostFile(folder.Path("save/game1")), "saved");
  auto file = package->Open("save/game1", FILE_READ);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ReadAll(*file), "saved");
  EXPECT_EQ(package->Open("nowhere/game2", FILE_WRITE), nullptr);
}

// The open file must keep what it needs for reading by itself, since the package object is
// destroyed before the first read.
TEST_F(PackageTest, AnEntryFileOutlivingItsPackageStillReads) {
  auto package = Open(GameEntries());
  auto file = package->Open("images/large.bin", FILE_READ);
  ASSERT_NE(file, nullptr);
  package.reset();
  EXPECT_EQ(ReadAll(*file), kLarge);
}

TEST_F(PackageTest, TheWriterLaysOutHeaderDataAndDirectory) {
  const std::string package = BuildTestPackage({{"a", "x"}, {"dir/b", ""}});
  ASSERT_GE(package.size(), 16u);
  EXPECT_EQ(package.substr(0, 4), ".vkg");
  // The length is passed because a plain string literal would end at its first zero byte.
  EXPECT_EQ(package.substr(4, 6), std::string("\x01\x00\x02\x00\x00\x00", 6));
  const unsigned char* header = reinterpret_cast<const unsigned char*>(package.data());
  // Bytes 10 to 13 hold the directory's offset, lowest byte first. From there to the end are 16 +
  // 2 bytes for "a" and 16 + 6 for "dir/b", 40 in all.
  const unsigned directoryOffset =
      header[10] | (header[11] << 8) | (header[12] << 16) | (header[13] << 24);
  // Two records of 16 bytes and their names with zero bytes end the file.
  EXPECT_EQ(package.size() - directoryOffset, 16u + 2 + 16 + 6);
  EXPECT_EQ(package.substr(package.size() - 6), std::string("dir/b\0", 6));

  std::string ignored, error;
  // With its zero byte a name may take 65535 bytes, so 65534 characters is the longest accepted
  // and one more is refused with a message.
  EXPECT_FALSE(BuildPackage({{std::string(65535, 'n'), ""}}, ignored, error));
  EXPECT_NE(error.find("name too long"), std::string::npos);
  EXPECT_TRUE(BuildPackage({{std::string(65534, 'n'), ""}}, ignored, error));
}

}  // namespace
