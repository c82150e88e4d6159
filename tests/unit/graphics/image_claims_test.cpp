// Files of a few bytes that claim huge images, and images cut short: each one fails, and a
// lying header is refused before its pixels are allocated.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/allocation_probe.h"
#include "files/byte_reader.h"
#include "files/default_file_system.h"
#include "files/test_support.h"
#include "graphics/image_codec.h"
#include "graphics/image_test_support.h"

namespace {

using namespace testing_images;

// Counts SDL's allocations too, for the decoders that go through SDL2 and SDL2_image.
class SdlAllocationProbe {
public:
  SdlAllocationProbe() {
    SDL_GetMemoryFunctions(&malloc, &calloc, &realloc, &free);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free);
  }
  ~SdlAllocationProbe() { SDL_SetMemoryFunctions(malloc, calloc, realloc, free); }
  SdlAllocationProbe(const SdlAllocationProbe&) = delete;
  SdlAllocationProbe& operator=(const SdlAllocationProbe&) = delete;

private:
  static void* SDLCALL Malloc(size_t size) {
    AllocationProbe::Record(size);
    return malloc(size);
  }
  static void* SDLCALL Calloc(size_t count, size_t size) {
    AllocationProbe::Record(count * size);
    return calloc(count, size);
  }
  static void* SDLCALL Realloc(void* memory, size_t size) {
    AllocationProbe::Record(size);
    return realloc(memory, size);
  }

  static inline SDL_malloc_func malloc;
  static inline SDL_calloc_func calloc;
  static inline SDL_realloc_func realloc;
  SDL_free_func free;
};

constexpr uint16_t kHuge = 16384;  // 16384 x 16384 pixels: 1 GiB of RGBA

std::string TgaHeader(int type, int width, int height, int bits) {
  ByteWriter out;
  out.Zeros(2);
  out.U8(uint8_t(type));
  out.Zeros(9);
  out.U16(uint16_t(width));
  out.U16(uint16_t(height));
  out.U8(uint8_t(bits));
  out.U8(0x28);  // rows from the top, 8 alpha bits
  return out.Take();
}

std::string BmpHeader(int width, int height, int bits, int compression) {
  ByteWriter out;
  out.Text("BM");
  out.U32(54);
  out.Zeros(4);
  out.U32(54);  // pixel data right after the headers
  out.U32(40);
  out.I32(width);
  out.I32(height);
  out.U16(1);
  out.U16(uint16_t(bits));
  out.U32(uint32_t(compression));
  out.Zeros(20);
  return out.Take();
}

std::string GifClaim() {
  ByteWriter out;
  out.Text("GIF89a");
  out.U16(kHuge);
  out.U16(kHuge);
  out.U8(0x80);  // a global table of 2 colours
  out.Zeros(2);
  out.Zeros(3);
  out.Bytes("\xff\xff\xff", 3);
  out.U8(0x2c);
  out.Zeros(4);
  out.U16(kHuge);
  out.U16(kHuge);
  out.U8(0);
  out.U8(2);  // minimum code size
  out.Bytes("\x02\x44\x01\x00\x3b", 5);
  return out.Take();
}

// A baseline or arithmetic-coded (`frameMarker` 0xc9) JPEG of one grey component whose
// Huffman tables give every block one bit, with a scan of two bytes.
std::string JpegClaim(uint8_t frameMarker) {
  ByteWriter out;
  const auto segment = [&](uint8_t marker, const std::string& body) {
    out.U8(0xff);
    out.U8(marker);
    out.U8(uint8_t((body.size() + 2) >> 8));
    out.U8(uint8_t(body.size() + 2));
    out.Text(body);
  };
  out.Bytes("\xff\xd8", 2);
  segment(0xdb, std::string(1, '\0') + std::string(64, '\x01'));
  const std::string oneCode = std::string("\x01") + std::string(15, '\0') + '\0';
  segment(0xc4, '\0' + oneCode);
  segment(0xc4, '\x10' + oneCode);
  segment(frameMarker, std::string("\x08\x40\x00\x40\x00\x01\x01\x11\x00", 9));
  segment(0xda, std::string("\x01\x01\x00\x00\x3f\x00", 6));
  out.Bytes("\x00\x00\xff\xd9", 4);
  return out.Take();
}

std::string PngClaim() {
  PngLayout layout{kHuge, kHuge, 8, 6, {std::string(kHuge * 4, '\0')}};
  return MakePng(layout);
}

TEST(ImageClaims, TinyFilesClaimingHugeImagesAreRefusedBeforeAllocating) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"TGA header without pixels", TgaHeader(2, kHuge, kHuge, 32)},
      {"run-length TGA with one packet", TgaHeader(10, kHuge, kHuge, 32) + "\xff\x01\x02\x03\x04"},
      {"BMP header without pixels", BmpHeader(kHuge, kHuge, 32, 0)},
      {"top-down BMP header without pixels", BmpHeader(kHuge, -kHuge, 24, 0)},
      {"run-length BMP ending at once",
       BmpHeader(kHuge, kHuge, 8, 1) + std::string(1024, '\0') + std::string("\x00\x01", 2)},
      {"GIF of 35 bytes", GifClaim()},
      {"JPEG with a scan of two bytes", JpegClaim(0xc0)},
      {"arithmetic-coded JPEG", JpegClaim(0xc9)},
      {"PNG with one row of data", PngClaim()},
  };
  for (const auto& c : cases) {
    BufferFile file(c.bytes);
    DecodedImage image;
    AllocationProbe probe;
    SdlAllocationProbe sdlProbe;
    EXPECT_FALSE(DecodeImage(file, image)) << c.name;
    EXPECT_LT(probe.Largest(), size_t(1) << 20) << c.name;
  }
}

// A JPEG whose frame claims 64 x 64 pixels, to check that the claim test lets real sizes in.
TEST(ImageClaims, JpegClaimsArePassedWhenTheScanCanHoldThem) {
  std::string small = JpegClaim(0xc0);
  BufferFile file(small);
  DecodedImage image;
  EXPECT_FALSE(DecodeImage(file, image));  // 16384 x 16384 from 2 bytes of scan
  small.replace(small.find(std::string("\x08\x40\x00\x40\x00", 5)), 5,
                std::string("\x08\x00\x08\x00\x08", 5));  // 8 x 8: one block, one bit
  BufferFile smallFile(small);
  EXPECT_TRUE(DecodeImage(smallFile, image));
  EXPECT_EQ(image.width, 8);
}

std::string RunLengthTga(int width, const std::vector<RGBA>& row) {
  std::string tga = TgaHeader(10, width, 1, 32);
  for (RGBA p : row) tga += {'\0', char(p.blue), char(p.green), char(p.red), char(p.alpha)};
  return tga;
}

// Every format, cut inside its pixel data: the decoders would have read zeros for the rest.
TEST(ImageClaims, ImagesCutShortFail) {
  std::vector<RGBA> pixels;
  for (int i = 0; i < 64 * 4; ++i) pixels.push_back(MakeRGBA(i, 255 - i, i / 2, 255));
  std::vector<int> indices;
  for (int i = 0; i < 64 * 4; ++i) indices.push_back(i % 4);
  const RGBA palette[4] = {MakeRGBA(1, 2, 3), MakeRGBA(4, 5, 6), MakeRGBA(7, 8, 9),
                           MakeRGBA(10, 11, 12)};
  std::string bmp = BmpHeader(64, 4, 32, 0);
  for (RGBA p : pixels) bmp += {char(p.blue), char(p.green), char(p.red), char(p.alpha)};
  std::vector<std::string> rows(4);
  for (int i = 0; i < 64 * 4; ++i) {
    rows[i / 64] += {char(pixels[i].red), char(pixels[i].green), char(pixels[i].blue)};
  }
  const struct {
    const char* name;
    std::string bytes;
    size_t dataStart;  // where the pixel data begins
  } cases[] = {
      {"TGA", MakeTga(64, 4, pixels, true), 18},
      {"run-length TGA", RunLengthTga(256, pixels), 18},
      {"BMP", bmp, 54},
      {"GIF", MakeGif(64, 4, palette, indices), 40},
      {"PNG", MakePng({64, 4, 8, 2, rows}), 33},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    BufferFile whole(c.bytes);
    ASSERT_TRUE(DecodeImage(whole, image)) << c.name;
    for (size_t cut = c.dataStart; cut < c.bytes.size() - 2; cut += 7) {
      BufferFile file(c.bytes.substr(0, cut));
      EXPECT_FALSE(DecodeImage(file, image)) << c.name << " cut at " << cut;
    }
  }
}

// The system arrows load through the same decoder: a lying header fails with the loader's
// message, not after gigabytes.
TEST(ImageClaims, ALyingFileOnTheHostFailsThroughTheFileSystem) {
  TempFolder folder;
  WriteHostFile(folder.Path("arrow.png"), PngClaim());
  DecodedImage image;
  AllocationProbe probe;
  EXPECT_FALSE(DecodeImageFile(folder.Path("arrow.png").c_str(), HostFileSystem(), image));
  EXPECT_LT(probe.Largest(), size_t(1) << 20);
}

}  // namespace
