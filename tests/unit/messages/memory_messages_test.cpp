// A game that asks for more memory than its limit gets the out-of-memory script error, whatever
// kind of object asks: byte arrays and surfaces, made, kept, grown or copied.
#include "messages/message_test.h"

namespace message_test {
namespace {

constexpr size_t kMebibyte = 1 << 20;

class MemoryMessagesTest : public MessageTest {
protected:
  // Each run is made under a limit of 64 MiB, as ScriptHeapMegabytes=64 would set it.
  void SetUp() override { CScriptEngine::SetHeapLimit(64 * kMebibyte); }
  void TearDown() override { CScriptEngine::SetHeapLimit(1024 * kMebibyte); }
};

const char kSetup[] = "var kMebibyte = 1 << 20, white = new Color(255, 255, 255);";

const MessageCase kCases[] = {
    {"new ByteArray(100 * kMebibyte);", "out of memory"},
    // Arrays within the limit each, kept until they go beyond it together.
    {"var kept = []; for (var i = 0; i < 100; ++i) kept.push(new ByteArray(16 * kMebibyte));",
     "out of memory"},
    {"var bytes = new ByteArray(16); bytes.length = 100 * kMebibyte;", "out of memory"},
    {"var bytes = new ByteArray(16); bytes[100 * kMebibyte] = 1;", "out of memory"},
    {"var part = new ByteArray(20 * kMebibyte); part.concat(part, part, part, part);",
     "out of memory"},
    {"new Surface(8192, 4096, white);", "out of memory"},
    {"var original = new Surface(1024, 2048, white), kept = [];\n"
     "for (var i = 0; i < 100; ++i) kept.push(original.clone());",
     "out of memory", nullptr, kCaseFile, 2},
    {"var surface = new Surface(16, 2048, white); surface.width = 16384;", "out of memory"},
    {"var surface = new Surface(16, 16, white); surface.rescale(8192, 4096);", "out of memory"},
};

TEST_F(MemoryMessagesTest, ObjectsBeyondTheLimit) { ExpectMessages(kCases, kSetup); }

}  // namespace
}  // namespace message_test
