// The driver's copy of the back buffer into the presented texture: the plain loop writes what
// SDL's own mapping gives for the texture's format, made opaque; every vector kernel writes
// exactly the plain loop's bytes, whatever the width, factor and alignment, and nothing past
// the row.
#include "standard32/frame_copy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "graphics/pixels/blend_kernels.h"

namespace {

// Pixels whose channels all differ and whose alphas run through 0 and 255, so that a swapped
// channel or a leaked alpha shows.
std::vector<RGBA> Pattern(int count) {
  std::vector<RGBA> pixels(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    pixels[size_t(i)] =
        MakeRGBA((i * 37 + 11) & 255, (i * 59 + 101) & 255, (i * 83 + 7) & 255, (i * 97) & 255);
  }
  return pixels;
}

uint32_t ReadPixel(const uint8_t* bytes, int bytesPerPixel) {
  uint32_t value = 0;
  std::memcpy(&value, bytes, size_t(bytesPerPixel));
  return value;
}

struct FormatCase {
  const char* name;
  Uint32 format;
  std::optional<ByteOrder> order;
};

const FormatCase kFormats[] = {
    {"ABGR8888", SDL_PIXELFORMAT_ABGR8888, ByteOrder::kRgbx},
    {"XBGR8888", SDL_PIXELFORMAT_XBGR8888, ByteOrder::kRgbx},
    {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, ByteOrder::kBgrx},
    {"XRGB8888", SDL_PIXELFORMAT_XRGB8888, ByteOrder::kBgrx},
    {"RGBA8888", SDL_PIXELFORMAT_RGBA8888, std::nullopt},
    {"BGRA8888", SDL_PIXELFORMAT_BGRA8888, std::nullopt},
    {"RGB565", SDL_PIXELFORMAT_RGB565, std::nullopt},
    {"RGB24", SDL_PIXELFORMAT_RGB24, std::nullopt},
};

// Expects `count` pixels at `bytes` to be `source` as SDL maps it to `format`, opaque.
void ExpectMapped(Uint32 format, const RGBA* source, int count, const uint8_t* bytes, int step,
                  const char* name) {
  SDL_PixelFormat* mapping = SDL_AllocFormat(format);
  ASSERT_NE(mapping, nullptr) << name;
  const uint32_t used = mapping->Rmask | mapping->Gmask | mapping->Bmask | mapping->Amask;
  for (int i = 0; i < count; ++i) {
    const RGBA p = source[i];
    const uint32_t expected = SDL_MapRGBA(mapping, p.red, p.green, p.blue, 255);
    const uint32_t actual = ReadPixel(bytes + size_t(i) * step, mapping->BytesPerPixel);
    if ((actual & used) != (expected & used)) {
      ADD_FAILURE() << name << ": pixel " << i << " is " << std::hex << actual << " instead of "
                    << expected;
      break;
    }
  }
  SDL_FreeFormat(mapping);
}

TEST(FrameCopyTest, ByteOrderIsKnownForTheFourCommonFormatsOnly) {
  for (const FormatCase& c : kFormats) EXPECT_EQ(ByteOrderOf(c.format), c.order) << c.name;
  EXPECT_EQ(ByteOrderOf(SDL_PIXELFORMAT_INDEX8), std::nullopt);
  EXPECT_EQ(ByteOrderOf(SDL_PIXELFORMAT_UNKNOWN), std::nullopt);
}

TEST(FrameCopyTest, PlainLoopWritesWhatSdlMapsWithEveryFourthByte255) {
  const std::vector<RGBA> source = Pattern(300);
  for (const FormatCase& c : kFormats) {
    if (!c.order) continue;
    for (int factor : {1, 3}) {
      std::vector<uint8_t> out(source.size() * factor * 4);
      CopyRowPlain(*c.order, source.data(), int(source.size()), factor, out.data());
      for (int repeat = 0; repeat < factor; ++repeat) {
        // Every factor-th pixel from `repeat` on is one source pixel after another.
        ExpectMapped(c.format, source.data(), int(source.size()), out.data() + repeat * 4,
                     factor * 4, c.name);
      }
      for (size_t i = 3; i < out.size(); i += 4) {
        ASSERT_EQ(out[i], 255) << c.name << ": the fourth byte of pixel " << i / 4;
      }
    }
  }
}

struct KernelCase {
  const char* name;
  CopyRowKernel copy;
  bool available;
};

TEST(FrameCopyTest, KernelsWriteThePlainBytesAndNothingPastTheRow) {
  const KernelCase kernels[] = {{"sse2", CopyRowSse2, true},
                                {"avx2", CopyRowAvx2, pixels::CpuHasAvx2()},
                                {"best", BestCopyRowKernel(), true}};
  const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 640};
  const int factors[] = {1, 2, 3, 4, 5, 7, 8};
  constexpr size_t kGuard = 64;  // bytes after the row, which must stay as they were
  const std::vector<RGBA> source = Pattern(700);
  for (const KernelCase& kernel : kernels) {
    if (!kernel.available) continue;
    for (ByteOrder order : {ByteOrder::kRgbx, ByteOrder::kBgrx}) {
      for (int width : widths) {
        for (int factor : factors) {
          // Odd offsets, so that neither side is aligned to a register.
          const RGBA* from = source.data() + 1;
          const size_t rowBytes = size_t(width) * factor * 4;
          std::vector<uint8_t> expected(rowBytes + kGuard + 4, 0xA5);
          std::vector<uint8_t> actual = expected;
          CopyRowPlain(order, from, width, factor, expected.data() + 4);
          kernel.copy(order, from, width, factor, actual.data() + 4);
          ASSERT_EQ(actual, expected)
              << kernel.name << ", " << (order == ByteOrder::kRgbx ? "RGBX" : "BGRX") << ", width "
              << width << ", factor " << factor;
        }
      }
    }
  }
}

TEST(FrameCopyTest, FrameIsEnlargedRowByRowIntoThePitch) {
  constexpr int kWidth = 5, kHeight = 3, kFactor = 3;
  constexpr int kRowBytes = kWidth * kFactor * 4;
  constexpr int kPitch = kRowBytes + 12;  // the texture's rows may be longer than the frame's
  const std::vector<RGBA> frame = Pattern(kWidth * kHeight);
  std::vector<uint8_t> texture(size_t(kPitch) * kHeight * kFactor, 0x5A);
  ASSERT_TRUE(CopyFrame(frame.data(), kWidth, kHeight, SDL_PIXELFORMAT_XRGB8888, kFactor,
                        texture.data(), kPitch));
  for (int row = 0; row < kHeight * kFactor; ++row) {
    std::vector<uint8_t> expected(kPitch, 0x5A);
    CopyRowPlain(ByteOrder::kBgrx, frame.data() + (row / kFactor) * kWidth, kWidth, kFactor,
                 expected.data());
    const uint8_t* actual = texture.data() + size_t(row) * kPitch;
    EXPECT_EQ(std::vector<uint8_t>(actual, actual + kPitch), expected) << "row " << row;
  }
}

TEST(FrameCopyTest, OtherFormatsGoThroughSdlOpaqueAndAreNotEnlarged) {
  constexpr int kWidth = 7, kHeight = 4;
  const std::vector<RGBA> frame = Pattern(kWidth * kHeight);
  for (const FormatCase& c : kFormats) {
    if (c.order) continue;
    const int bytesPerPixel = SDL_BYTESPERPIXEL(c.format);
    const int pitch = kWidth * bytesPerPixel + 8;
    std::vector<uint8_t> texture(size_t(pitch) * kHeight);
    ASSERT_TRUE(CopyFrame(frame.data(), kWidth, kHeight, c.format, 1, texture.data(), pitch))
        << c.name << ": " << SDL_GetError();
    for (int row = 0; row < kHeight; ++row) {
      ExpectMapped(c.format, frame.data() + row * kWidth, kWidth,
                   texture.data() + size_t(row) * pitch, bytesPerPixel, c.name);
    }
    std::vector<uint8_t> enlarged(size_t(pitch) * 4 * kHeight * 2);
    EXPECT_FALSE(CopyFrame(frame.data(), kWidth, kHeight, c.format, 2, enlarged.data(), pitch * 2))
        << c.name << ": SDL's conversion cannot enlarge";
  }
}

}  // namespace
