// The bounded little-endian reader and its writer.
#include <gtest/gtest.h>

#include "files/byte_reader.h"

namespace {

// The reads must follow the order of the writes, because the buffer carries no tags. Text is
// written without a length or end byte, so the reader has to be told to take 3. Both
// floating-point values are exact in binary, so they compare equal.
TEST(ByteReaderTest, ReadsWhatTheWriterWrote) {
  ByteWriter writer;
  writer.U8(0xfe);
  writer.U16(0xbeef);
  writer.U32(0xdeadbeef);
  writer.U64(0x0123456789abcdefull);
  writer.I16(-2);
  writer.I32(-70000);
  writer.F32(1.5f);
  writer.F64(-0.25);
  writer.Text("abc");
  writer.Zeros(2);
  ByteReader reader(writer.Data());
  EXPECT_EQ(reader.U8(), 0xfe);
  EXPECT_EQ(reader.U16(), 0xbeef);
  EXPECT_EQ(reader.U32(), 0xdeadbeefu);
  EXPECT_EQ(reader.U64(), 0x0123456789abcdefull);
  EXPECT_EQ(reader.I16(), -2);
  EXPECT_EQ(reader.I32(), -70000);
  EXPECT_EQ(reader.F32(), 1.5f);
  EXPECT_EQ(reader.F64(), -0.25);
  EXPECT_EQ(reader.Text(3), "abc");
  EXPECT_TRUE(reader.Skip(2));
  EXPECT_TRUE(reader.Ok());
  EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ByteReaderTest, IsLittleEndian) {
  const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04};
  ByteReader reader(bytes, sizeof bytes);
  EXPECT_EQ(reader.U32(), 0x04030201u);
}

// The first U16 takes two of the three bytes. The second needs two, finds one, and puts the reader
// into a failed state that later reads do not leave.
TEST(ByteReaderTest, AShortReadFailsAndStaysFailed) {
  const unsigned char bytes[] = {0x01, 0x02, 0x03};
  ByteReader reader(bytes, sizeof bytes);
  EXPECT_EQ(reader.U16(), 0x0201);
  EXPECT_EQ(reader.U16(), 0);  // one byte left: fails, gives zero, takes nothing
  EXPECT_FALSE(reader.Ok());
  EXPECT_EQ(reader.U8(), 0);  // the byte that was left is not read after a failure
  char out[1] = {'x'};
  EXPECT_FALSE(reader.Bytes(out, 1));
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(reader.Text(1), "");
  EXPECT_EQ(reader.View(1), nullptr);
}

TEST(ByteReaderTest, HoldsChecksCountsWithoutOverflow) {
  const unsigned char bytes[8] = {};
  ByteReader reader(bytes, sizeof bytes);
  EXPECT_TRUE(reader.Holds(4, 2));
  EXPECT_FALSE(reader.Holds(3, 3));
  EXPECT_FALSE(reader.Holds(UINT64_MAX, 2));
  // The product is 2^65, which wraps to 0 in 64 bits, so a plain multiplication would accept this
  // count.
  EXPECT_FALSE(reader.Holds(uint64_t(1) << 62, 8));
  EXPECT_TRUE(reader.Holds(0, 0));
  // Position 8, just past the last byte, is a valid place to stand with nothing left to read,
  // while 9 is a failure.
  EXPECT_TRUE(reader.Seek(8));
  EXPECT_FALSE(reader.Holds(1));
  EXPECT_FALSE(reader.Seek(9));
  EXPECT_FALSE(reader.Ok());
}

}  // namespace
