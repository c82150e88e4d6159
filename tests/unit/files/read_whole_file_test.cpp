// Whole-file reads: a file that holds fewer bytes than it claims is an error, and its claimed
// size is never allocated up front.
#include <gtest/gtest.h>

#include <climits>

#include "allocation_probe.h"
#include "files/file.h"
#include "package_test_support.h"

namespace {

// A file that claims `claimed` bytes and holds `bytes`.
class LyingFile final : public IFile {
public:
  LyingFile(std::string bytes, int claimed) : bytes(std::move(bytes)), claimed(claimed) {}
  int Read(void* buffer, int count) override {
    // The bytes held limit the read, whatever size is claimed: with "hello", a request for 10
    // gives 5 and the next gives 0. The outer max turns a negative count into 0.
    const int got = std::max(0, std::min(count, static_cast<int>(bytes.size()) - position));
    bytes.copy(static_cast<char*>(buffer), got, position);
    position += got;
    return got;
  }
  int Write(const void*, int) override { return 0; }
  int Size() override { return claimed; }
  int Tell() override { return position; }
  void Seek(int target) override { position = target; }

private:
  std::string bytes;
  int claimed;
  int position = 0;
};

TEST(ReadWholeFile, GivesTheBytesOrReportsTheShortRead) {
  // 3 MiB is more than the reader takes in one piece, so the pieces must be joined in order.
  const std::string large = RandomBytes(3 << 20, 4);
  struct Case {
    const char* name;
    std::string bytes;
    int claimed;
    bool whole;
  };
  const Case cases[] = {
      {"empty", "", 0, true},
      {"small", "function game() {}", 18, true},
      {"several pieces", large, static_cast<int>(large.size()), true},
      {"claims more than it holds", "hello", 10, false},
      {"claims 2 GiB", "hello", INT_MAX, false},
      {"claims less than it holds", "hello", 3, true},
  };
  for (const Case& c : cases) {
    LyingFile file(c.bytes, c.claimed);
    // The old text must be replaced, not added to, also when the read fails.
    std::string content = "old";
    EXPECT_EQ(ReadWholeFile(file, content), c.whole) << c.name;
    // substr stops at the end of the string, so a claim of 10 or INT_MAX expects all of "hello",
    // and a claim of 3 expects "hel". A short read thus still hands over what arrived.
    EXPECT_EQ(content, c.bytes.substr(0, c.claimed)) << c.name;
  }
}

TEST(ReadWholeFile, AllocatesWhatArrivesNotWhatIsClaimed) {
  LyingFile file("hello", INT_MAX);
  std::string content;
  AllocationProbe probe;
  EXPECT_FALSE(ReadWholeFile(file, content));
  // The limit is 2 MiB against a claim of 2 GiB, so the buffer has to grow with the data.
  EXPECT_LE(probe.Largest(), size_t(1) << 21);
}

}  // namespace
