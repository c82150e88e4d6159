// Playlists: which lines become entries, and files that cannot be read.
#include "files/playlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/test_support.h"

namespace {

// Copies the entries out through the public calls, so that a whole playlist can be compared at
// once.
std::vector<std::string> Entries(const Playlist& playlist) {
  std::vector<std::string> entries;
  for (int i = 0; i < playlist.GetCount(); ++i) entries.push_back(playlist.GetEntry(i));
  return entries;
}

struct LineCase {
  const char* what;
  std::string content;
  std::vector<std::string> entries;
};

TEST(Playlist, LinesBecomeEntriesExactlyAsTheyStand) {
  // Carriage returns are dropped before a line is judged, so "a\rb.ogg" becomes "ab.ogg" and a
  // line of just "\r" counts as blank. A number sign makes a comment only as the first character.
  // Spaces are part of the name.
  const LineCase cases[] = {
      {"header, comment, blank line, CR LF, no final line feed",
       "#EXTM3U\r\nintro.ogg\r\n\r\n# the loop\r\nloop.ogg",
       {"intro.ogg", "loop.ogg"}},
      {"a leading space stays", " spaced.ogg\n", {" spaced.ogg"}},
      {"a trailing space stays", "tail.ogg \n", {"tail.ogg "}},
      {"carriage returns go wherever they are", "a\rb.ogg\n\r\n", {"ab.ogg"}},
      {"a number sign later in the line is kept", "a#b.ogg\n", {"a#b.ogg"}},
      {"extended tags are comments like any other", "#EXTINF:12,Song\nsong.mid\n", {"song.mid"}},
      {"an empty file", "", {}},
      {"only comments", "#a\n#b\n", {}},
  };
  for (const LineCase& test : cases) {
    SCOPED_TRACE(test.what);
    MemoryFileSystem files;
    files.files["music.m3u"] = test.content;
    Playlist playlist;
    // True says that the file could be read, so the empty file and the one with only comments
    // succeed with no entries.
    EXPECT_TRUE(playlist.Read("music.m3u", files));
    EXPECT_EQ(Entries(playlist), test.entries);
  }
}

// The second read must start from an empty list; otherwise a.ogg and b.ogg would stand before
// c.ogg.
TEST(Playlist, ReadingAnotherPlaylistReplacesTheEntries) {
  MemoryFileSystem files;
  files.files["one.m3u"] = "a.ogg\nb.ogg\n";
  files.files["two.m3u"] = "c.ogg\n";
  Playlist playlist;
  ASSERT_TRUE(playlist.Read("one.m3u", files));
  ASSERT_TRUE(playlist.Read("two.m3u", files));
  EXPECT_EQ(Entries(playlist), std::vector<std::string>{"c.ogg"});
}

// A file whose size says more than its bytes: a damaged package entry.
class ShortFile final : public IFile {
public:
  int Read(void* buffer, int count) override {
    // A count below 1 returns before the flag is set and so does not use up the one byte.
    if (given || count < 1) return 0;
    given = true;
    static_cast<char*>(buffer)[0] = 'a';
    return 1;
  }
  int Write(const void*, int) override { return 0; }
  int Size() override { return 100; }
  int Tell() override { return given ? 1 : 0; }
  // Seeking back does not bring the byte back, so a reader cannot make up the missing 99 bytes by
  // starting over.
  void Seek(int) override {}

private:
  bool given = false;
};

class ShortFileSystem final : public IFileSystem {
public:
  // Any path opens, so the failure in the test comes from reading and not from a missing file.
  std::unique_ptr<IFile> Open(const char*, int) override { return std::make_unique<ShortFile>(); }
  const char* GetName() const override { return "short"; }
};

TEST(Playlist, AFileThatCannotBeReadIsReportedAndLeavesNoEntries) {
  MemoryFileSystem files;
  files.files["old.m3u"] = "old.ogg\n";
  ShortFileSystem shortFiles;
  struct {
    const char* path;
    IFileSystem* fileSystem;
  } const cases[] = {{"missing.m3u", &files}, {"short.m3u", &shortFiles}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.path);
    Playlist playlist;
    // The playlist is filled first, so entries left over from an earlier read would show in the
    // final count.
    ASSERT_TRUE(playlist.Read("old.m3u", files));
    // Capture starts after the good read and covers the failing one alone. A missing file and a
    // short one give the same message.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(playlist.Read(test.path, *test.fileSystem));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("Could not open playlist file: ") + test.path + "\n");
    EXPECT_EQ(playlist.GetCount(), 0);
  }
}

}  // namespace
