/*
 * Opens damaged packages, some from fixture files and some made by changing bytes of a good
 * package, and checks that each fails to open or gives no more than its entries hold. Damage to
 * the directory's structure stops the package from opening, while damage to an entry's data or
 * sizes leaves it open and shortens what that entry gives. The PackageDamage tests alter a copy of
 * a package, write it out with OpenBytes and mostly read it through ReadEveryEntry, which makes
 * checks of its own. The last test also measures allocations, so that a false size cannot cost
 * memory.
 */
#include <gtest/gtest.h>

#include <climits>

#include "allocation_probe.h"
#include "files/package_file_system.h"
#include "package_test_support.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(VARDEL_TEST_FIXTURES) + "/malformed/" + name;
}

// Reads every entry fully, with a backward seek in between; the bytes each entry gave.
std::vector<std::string> ReadEveryEntry(CPackageFileSystem& package) {
  std::vector<std::string> contents;
  for (const CPackageFileSystem::Entry& entry : package.Entries()) {
    auto file = package.Open(entry.path.c_str(), FILE_READ);
    if (!file) {
      // The fatal ASSERT macros need a function that returns void, so a failed open is recorded
      // here and the loop goes on. The result then has one element fewer.
      ADD_FAILURE() << "entry " << entry.path << " does not open";
      continue;
    }
    // The two passes use different chunk sizes, so where a damaged entry stops must not depend on
    // how the reads are cut. The directory's size is the upper limit for both.
    const std::string first = ReadAll(*file, 1000);
    EXPECT_LE(first.size(), entry.uncompressedSize);
    file->Seek(0);
    EXPECT_EQ(ReadAll(*file, 333), first) << entry.path;
    contents.push_back(first);
  }
  return contents;
}

TEST(PackageMalformed, DamagedFilesDoNotOpenOrReadShort) {
  struct Case {
    const char* file;
    bool opens;
    std::vector<std::string> contents;  // of every entry, when it opens
  };
  // Cases that open list one string for each entry: empty when its data cannot be used, "hello"
  // when the damage leaves the content readable.
  const Case cases[] = {
      {"short_header.vkg", false, {}},
      {"bad_signature.vkg", false, {}},
      {"version_2.vkg", false, {}},
      {"zero_entries.vkg", false, {}},
      {"directory_past_end.vkg", false, {}},
      {"huge_entry_count.vkg", false, {}},
      {"huge_name_length.vkg", false, {}},
      {"truncated_record.vkg", false, {}},
      {"entry_data_past_end.vkg", true, {""}},
      {"damaged_zlib.vkg", true, {""}},
      {"sizes_past_end.vkg", true, {"hello"}},
      {"name_without_zero.vkg", true, {"hello"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CPackageFileSystem package(Fixture(c.file).c_str(), false);
    EXPECT_EQ(package.IsOpen(), c.opens);
    if (c.opens) {
      EXPECT_EQ(ReadEveryEntry(package), c.contents);
    }
  }
  CPackageFileSystem missing(Fixture("missing.vkg").c_str(), false);
  EXPECT_FALSE(missing.IsOpen());
  // Linux lets a folder be opened for reading although reads from it fail, so this takes a
  // different way to the refusal than a missing file does.
  CPackageFileSystem folder(VARDEL_TEST_FIXTURES, false);
  EXPECT_FALSE(folder.IsOpen());
  CPackageFileSystem none(nullptr, false);
  EXPECT_FALSE(none.IsOpen());
}

class PackageDamage : public ::testing::Test {
protected:
  // The first entry compresses very well and the second hardly at all, so damage meets both a
  // short and a long stream.
  const std::vector<PackageEntry> entries = {{"a.txt", std::string(3000, 'a') + "end"},
                                             {"b.bin", RandomBytes(5000, 3)}};
  // This must stay below entries: members are initialised in the order of their declaration.
  const std::string good = BuildTestPackage(entries);
  TempFolder folder;

  std::unique_ptr<CPackageFileSystem> OpenBytes(const std::string& bytes) {
    const std::string path = folder.Path("damaged.vkg");
    WriteHostFile(path, bytes);
    return std::make_unique<CPackageFileSystem>(path.c_str(), false);
  }
};

TEST_F(PackageDamage, EveryTruncatedCopyFailsToOpen) {
  // The directory ends the file, so every cut loses part of it.
  const std::string small = BuildTestPackage({{"a.txt", "hello"}, {"dir/b", "x"}});
  // Lengths run from 0 to one byte less than the whole. The full copy opened after the loop shows
  // that the cuts cause the failures.
  for (size_t length = 0; length < small.size(); ++length) {
    EXPECT_FALSE(OpenBytes(small.substr(0, length))->IsOpen()) << length;
  }
  EXPECT_TRUE(OpenBytes(small)->IsOpen());
}

TEST_F(PackageDamage, DamagedEntryDataReadsNoMoreThanTheEntry) {
  // sizeof counts the zero byte after each name, so the directory is 2 * 16 + 6 + 6 = 44 bytes
  // long.
  const size_t directoryOffset = good.size() - 2 * 16 - sizeof "a.txt" - sizeof "b.bin";
  // Starting after the 16-byte header and ending before the directory keeps the package openable.
  // Steps of 7 pass through both entries' data without making a file for each byte.
  for (size_t at = 16; at < directoryOffset; at += 7) {
    std::string damaged = good;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    const auto package = OpenBytes(damaged);
    ASSERT_TRUE(package->IsOpen()) << at;
    // The contents are not compared with the good ones, since a changed byte may give wrong bytes
    // or a short read. The checks inside ReadEveryEntry are what counts here.
    ReadEveryEntry(*package);
  }
}

TEST_F(PackageDamage, WrongSizesInTheDirectoryReadShortOrCut) {
  // The first record follows the data; its sizes are at 8 and 12 within it.
  const size_t record = good.size() - 2 * 16 - sizeof "a.txt" - sizeof "b.bin";
  struct Case {
    const char* name;
    size_t field;
    std::string value;
    std::string expected;
  };
  const std::string a = entries[0].bytes;
  // Sizes are four bytes, lowest first. The first entry has 3003 bytes: a claim of 10 cuts it to
  // ten, a claim of 65535 still gives 3003, and five compressed bytes are too few to give any.
  const Case cases[] = {
      {"uncompressed size too small", 8, std::string("\x0A\0\0\0", 4), a.substr(0, 10)},
      {"uncompressed size too large", 8, std::string("\xFF\xFF\0\0", 4), a},
      {"compressed size too small", 12, std::string("\x05\0\0\0", 4), ""},
      {"compressed size zero", 12, std::string(4, '\0'), ""},
      {"data offset inside the header", 4, std::string("\x02\0\0\0", 4), ""},
  };
  for (const Case& c : cases) {
    std::string damaged = good;
    damaged.replace(record + c.field, 4, c.value);
    const auto package = OpenBytes(damaged);
    ASSERT_TRUE(package->IsOpen()) << c.name;
    EXPECT_EQ(ReadEveryEntry(*package)[0], c.expected) << c.name;
  }
}

// An entry whose directory record claims 0xffffffff bytes: its size is what its compressed
// bytes can inflate to, a whole-file read reports the short read, and neither allocates by
// the claim.
TEST_F(PackageDamage, AClaimedSizeTheDataCannotHoldIsNotTrusted) {
  std::string package = BuildTestPackage({{"a.js", "hello"}});
  // The single record of 16 bytes and its name end the file; the uncompressed size is at 8 within
  // the record.
  const size_t record = package.size() - 16 - sizeof "a.js";
  package.replace(record + 8, 4, "\xff\xff\xff\xff");
  const auto files = OpenBytes(package);
  ASSERT_TRUE(files->IsOpen());
  EXPECT_EQ(files->Entries()[0].uncompressedSize, 0xffffffffu);
  auto file = files->Open("a.js", FILE_READ);
  ASSERT_NE(file, nullptr);
  const int compressed = static_cast<int>(files->Entries()[0].compressedSize);
  EXPECT_GE(file->Size(), 5);
  // Deflate expands data by at most about 1032 to 1, so the compressed size bounds the size the
  // file may report.
  EXPECT_LE(file->Size(), compressed * 1032);
  std::string content;
  AllocationProbe probe;
  EXPECT_FALSE(ReadWholeFile(*file, content));
  EXPECT_EQ(content, "hello");
  // 64 KiB leaves room for ordinary buffers but is far below the claim of nearly 4 GiB.
  EXPECT_LT(probe.Largest(), size_t(1) << 16);
}

}  // namespace
