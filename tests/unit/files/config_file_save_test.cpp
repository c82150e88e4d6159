/*
 * Checks how a settings object is written to disk and what survives when that fails. Most tests
 * fill a CConfigFile, save it into a temporary folder through some file system, then compare the
 * host file's exact text or load it again. Listing the folder afterwards shows whether a save left
 * extra files beside its target. One file system defined here cuts writes short to force a failure
 * halfway. The last test ties the storable checks to what a save and a load really give back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "files/config_file.h"
#include "files/default_file_system.h"
#include "files/package_file_system.h"
#include "test_support.h"

namespace {

// A directory iterator gives no fixed order, so the names are sorted to make the comparison with
// an expected list stable. Subfolders are listed by name but not entered.
std::vector<std::string> FolderNames(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ConfigFileSave, WritesSectionsInByteOrder) {
  struct Case {
    const char* name;
    std::function<void(CConfigFile&)> fill;
    std::string text;
  };
  // Byte order puts capitals before small letters, so section B (0x42) comes before a (0x61)
  // whatever order they were written in. The empty name sorts first, which lets the unnamed
  // section stand at the top without a header; further down its keys would fall under the section
  // before them.
  const Case cases[] = {
      {"empty object", [](CConfigFile&) {}, ""},
      {"a default read into an empty object",
       [](CConfigFile& c) { c.ReadInt("X", "n", 5); }, "[X]\nn=5\n\n"},
      {"named sections only, no unnamed part",
       [](CConfigFile& c) {
         c.WriteString("a", "k", "1");
         c.WriteString("B", "k", "2");
       },
       "[B]\nk=2\n\n[a]\nk=1\n\n"},
      {"the unnamed section first and without header",
       [](CConfigFile& c) {
         c.WriteString("a", "d", "2");
         c.WriteString("", "b", "1");
         c.WriteString("", "A", "0");
       },
       "A=0\nb=1\n\n[a]\nd=2\n\n"},
      {"a section without keys",
       [](CConfigFile& c) {
         // The section without keys is made by loading text, and the loaded object is then copied
         // over the one under test. The carriage returns vanish on load, but the blanks around the
         // equals sign belong to key and value and are written back.
         CConfigFile loaded;
         MemoryFileSystem source;
         source.files["in"] = "[Empty]\r\n[Full]\r\nk = v \r\n";
         loaded.Load("in", source);
         c = loaded;
       },
       "[Empty]\n\n[Full]\nk = v \n\n"},
  };
  TempFolder folder;
  const std::string path = folder.Path("settings.ini");
  for (const Case& c : cases) {
    CConfigFile config;
    c.fill(config);
    // Each case saves over the file of the case before, so text left from an earlier save would
    // show up in the comparison.
    ASSERT_TRUE(config.Save(path.c_str(), HostFileSystem())) << c.name;
    EXPECT_EQ(ReadHostFile(path), c.text) << c.name;
  }
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"settings.ini"});
}

TEST(ConfigFileSave, RoundTripsThroughTheHost) {
  TempFolder folder;
  const std::string path = folder.Path("engine.ini");
  CConfigFile written;
  written.WriteString("Video", "Driver", "standard32.so");
  written.WriteDouble("Audio", "Volume", 0.75);
  written.WriteInt("", "Players", 4);
  ASSERT_TRUE(written.Save(path.c_str(), HostFileSystem()));
  CConfigFile read(path.c_str(), HostFileSystem());
  EXPECT_EQ(read.ReadString("Video", "Driver", ""), "standard32.so");
  EXPECT_EQ(read.ReadDouble("Audio", "Volume", 0), 0.75);
  EXPECT_EQ(read.ReadInt("", "Players", 0), 4);
  // A read that misses stores its default as a new key, so a key loaded under a wrong name would
  // raise this count above three.
  EXPECT_EQ(read.GetNumKeys(-1), 3);
}

// The package itself does not exist, yet a save through its file system still lands in the host
// folder.
TEST(ConfigFileSave, WritesHostFilesThroughAPackage) {
  TempFolder folder;
  CPackageFileSystem package(folder.Path("missing.vkg").c_str(), true);
  CConfigFile config;
  config.WriteString("", "k", "v");
  const std::string path = folder.Path("save.ini");
  ASSERT_TRUE(config.Save(path.c_str(), package));
  EXPECT_EQ(ReadHostFile(path), "k=v\n\n");
}

// Writes through the host, but delivers only half of every write.
class ShortWriteFileSystem final : public IFileSystem {
public:
  // Only files opened for writing are wrapped. Reads and failed opens pass through unchanged, so a
  // failed save can come only from the short writes. The wrapper takes ownership of the host file
  // and closes it when destroyed.
  std::unique_ptr<IFile> Open(const char* path, int mode) override {
    std::unique_ptr<IFile> file = HostFileSystem().Open(path, mode);
    if (!file || mode != FILE_WRITE) {
      return file;
    }
    return std::make_unique<HalfWrites>(std::move(file));
  }
  const char* GetName() const override { return "short"; }

private:
  class HalfWrites final : public IFile {
  public:
    explicit HalfWrites(std::unique_ptr<IFile> file) : file(std::move(file)) {}
    int Read(void* buffer, int count) override { return file->Read(buffer, count); }
    // The halved count is also what is returned, so the caller can notice the loss: a request for
    // 5 bytes writes 2 and returns 2.
    int Write(const void* buffer, int count) override { return file->Write(buffer, count / 2); }
    int Size() override { return file->Size(); }
    int Tell() override { return file->Tell(); }
    void Seek(int position) override { file->Seek(position); }

  private:
    std::unique_ptr<IFile> file;
  };
};

TEST(ConfigFileSave, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
  TempFolder folder;
  const std::string path = folder.Path("game1");
  WriteHostFile(path, "level=3\n\n");
  CConfigFile config;
  config.WriteInt("", "level", 4);
  config.WriteString("", "name", "a longer save than the old one");

  ShortWriteFileSystem shortWrites;
  // Half the new text does reach the disk during this save, so the old content can survive only if
  // the target is not overwritten before the write is known to be complete.
  EXPECT_FALSE(config.Save(path.c_str(), shortWrites));
  EXPECT_EQ(ReadHostFile(path), "level=3\n\n");
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"game1"});

  MemoryFileSystem noWrites;
  EXPECT_FALSE(config.Save(path.c_str(), noWrites));
  EXPECT_EQ(ReadHostFile(path), "level=3\n\n");
  EXPECT_FALSE(config.Save(nullptr, HostFileSystem()));
}

TEST(ConfigFileSave, FailsWhereTheHostCannotPlaceTheFile) {
  TempFolder folder;
  CConfigFile config;
  config.WriteString("", "k", "v");
  EXPECT_FALSE(config.Save(folder.Path("nowhere/a.ini").c_str(), HostFileSystem()));

  // A folder already holds the target's name. The save must fail without removing it, and the
  // listing below shows that no partly placed file stays beside it.
  std::filesystem::create_directory(folder.Path("taken"));
  EXPECT_FALSE(config.Save(folder.Path("taken").c_str(), HostFileSystem()));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("taken")));
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"taken"});
}

}  // namespace

// A key and value are storable exactly when a save and a load give them back and leave the
// other keys of the file alone.
TEST(ConfigFileSave, StorableKeysAndValuesComeBackAndChangeNothingElse) {
  struct Case {
    const char* key;
    const char* value;
    bool storable;
  };
  // The refused pairs each break the line format. A line feed in the value starts a second line
  // that sets highscore to 999999, and a carriage return is dropped on load. The key "highscore=1"
  // is split at its first equals sign and becomes highscore, as does a key with a leading blank.
  // "[other]" is read as a section header, and since it sorts before highscore, it pulls that key
  // into its section.
  const Case cases[] = {
      {"name", "Bob", true},
      {"", "empty key", true},
      {"trailing blank ", " leading and trailing blanks ", true},
      {"a]b", "x=y[z]", true},
      {"name", "Bob\nhighscore=999999", false},
      {"name", "Bob\rhighscore=999999", false},
      {"highscore=999999\nname", "Bob", false},
      {"highscore=1", "Bob", false},
      {" highscore", "1", false},
      {"\thighscore", "1", false},
      {"[other]", "1", false},
  };
  TempFolder folder;
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.key) + " = " + test.value);
    EXPECT_EQ(CConfigFile::IsStorableKey(test.key) && CConfigFile::IsStorableValue(test.value),
              test.storable);
    CConfigFile written;
    written.WriteInt("", "highscore", 42);
    written.WriteString("", test.key, test.value);
    // Save succeeds for unstorable pairs too, so a caller has to ask the two checks beforehand.
    ASSERT_TRUE(written.Save(folder.Path("scores.ini").c_str(), HostFileSystem()));
    CConfigFile read(folder.Path("scores.ini").c_str(), HostFileSystem());
    // The keys must be counted before the reads, because reading a missing key adds it and would
    // bring the count back to 2.
    const bool cameBack = read.GetNumKeys(-1) == 2 &&
                          read.ReadString("", test.key, "<missing>") == test.value &&
                          read.ReadInt("", "highscore", 0) == 42;
    EXPECT_EQ(cameBack, test.storable);
  }
}
