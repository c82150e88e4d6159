// The native memory of byte arrays: counted from their making to their finalization, also
// when they grow, against the run's memory limit; and the largest byte array a length can
// describe.
#include <string>

#include <js/GCAPI.h>

#include "script/script_fixture.h"

namespace {

constexpr size_t kMebibyte = 1 << 20;

class NativeMemoryTest : public ScriptTest {
protected:
  size_t Held() const { return script.NativeMemory().Held(); }
};

TEST_F(NativeMemoryTest, ByteArraysCountFromTheirMakingToTheirFinalization) {
  const size_t before = Held();
  struct Step {
    const char* script;
    size_t held;  // beyond what the run held before
  };
  const Step steps[] = {
      {"var a = new ByteArray(4 << 20);", 4 * kMebibyte},
      {"a.length = 6 << 20;", 6 * kMebibyte},
      // Growth by a little takes half as much again.
      {"a[(8 << 20) - 1] = 1;", 9 * kMebibyte},
      {"var b = a.concat(a), c = b.slice(1 << 20);", (9 + 16 + 15) * kMebibyte},
      {"a = b = null; GarbageCollect();", 15 * kMebibyte},
      {"var d = new ByteArray('xy', c); c = null; GarbageCollect();", 15 * kMebibyte + 2},
      {"d = null; GarbageCollect();", 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.script);
    ASSERT_TRUE(Run(step.script)) << script.GetLastError();
    EXPECT_EQ(Held() - before, step.held);
  }
}

// Listing the keys of a byte array takes a string per byte: a list that cannot fit the limit
// is refused before it fills the interpreter's heap (which took minutes).
TEST_F(NativeMemoryTest, KeyListsBeyondTheLimitAreRefusedAtOnce) {
  ASSERT_TRUE(Run("var large = new ByteArray(48 << 20), small = new ByteArray(3);"));
  EXPECT_EQ(Value("Object.keys(small).join()"), "0,1,2");
  const uint32_t heapBefore = JS_GetGCParameter(cx, JSGC_BYTES);
  EXPECT_EQ(Outcome("Object.keys(large);"), "out of memory\n");
  EXPECT_LT(JS_GetGCParameter(cx, JSGC_BYTES), heapBefore + (16u << 20));
}

// Garbage does not count against the limit: a refusal collects first.
TEST(NativeMemoryLimitTest, DroppedByteArraysMakeRoomForNewOnes) {
  RunContext run;
  CScriptEngine::SetHeapLimit(64 * kMebibyte);
  CScriptEngine script(run, ScriptLayerRegistrations());
  CScriptEngine::SetHeapLimit(1024 * kMebibyte);
  ASSERT_NE(script.GetContext(), nullptr);
  EXPECT_TRUE(script.Evaluate("for (var i = 0; i < 20; ++i) var kept = new ByteArray(24 << 20);",
                              "drop.js"))
      << script.GetLastError();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(script.Evaluate("var more = new ByteArray(48 << 20);", "keep.js"));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(script.GetLastError(), "Script error in 'keep.js', line: 1\n\nout of memory\n");
}

// No byte array holds 2^31 bytes or more, whose length would not be an integer: making one is
// reported before any of its memory is asked for.
TEST_F(NativeMemoryTest, ByteArraysOf2To31BytesAreRefused) {
  ASSERT_TRUE(Run("var part = new ByteArray(16 << 20), one = new ByteArray(1), parts = [];\n"
                  "for (var i = 0; i < 128; ++i) parts.push(part);"));
  const size_t before = Held();
  const char* const cases[] = {
      "part.concat.apply(part, parts);",  // 129 x 16 MiB
      "ByteArray.apply(null, parts.concat([part]));",
      "one[2147483647] = 1;",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Outcome(text),
              "ByteArray too large: a byte array holds at most 2147483647 bytes\n");
    EXPECT_EQ(Held(), before);
  }
  // One byte less fits a length; the default limit refuses its memory.
  EXPECT_EQ(Outcome("part.concat.apply(part, parts.slice(2).concat([new ByteArray("
                    "(16 << 20) - 1)]));"),
            "out of memory\n");
}

}  // namespace
