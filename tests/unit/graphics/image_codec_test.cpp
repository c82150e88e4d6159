// The image codec layer: every pixel layout decodes to RGBA, saves round-trip, damaged and
// oversized files fail cleanly, and the file adapter seeks as the decoders expect.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/package_file_system.h"
#include "files/test_support.h"
#include "graphics/image_codec.h"
#include "graphics/image_test_support.h"
#include "graphics/surface.h"
#include "graphics/surface_test_support.h"
#if __has_include("package_writer.h")
#include "package_writer.h"
#endif

namespace {

using namespace testing_images;

// Puts `bytes` behind a fresh `BufferFile` and decodes them as an `IFile`, so each call starts
// reading at position 0. Tests that want a refusal by size pass a `maxPixels` smaller than the
// engine's own limit.
bool Decode(const std::string& bytes, DecodedImage& image,
            long long maxPixels = kMaxSurfacePixels) {
  BufferFile file(bytes);
  return DecodeImage(file, image, maxPixels);
}

// Compares row by row from the top left, with `what` naming the case in each failure. The ASSERT
// macros return from this helper only, so the calling test carries on after a mismatch.
void ExpectPixels(const DecodedImage& image, int width, int height,
                  const std::vector<RGBA>& expected, const std::string& what) {
  ASSERT_EQ(image.width, width) << what;
  ASSERT_EQ(image.height, height) << what;
  // Must stop here on a difference, because the loop indexes both vectors with the same `i`.
  ASSERT_EQ(image.pixels.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(image.pixels[i], expected[i]) << what << ", pixel " << i;
  }
}

struct PngCase {
  const char* name;
  PngLayout layout;
  std::vector<RGBA> expected;
};

TEST(ImageCodec, EveryPngLayoutDecodesToRgba) {
  // Three RGB triples, so index 1 means 0x40, 0x50, 0x60.
  const std::string palette = "\x10\x20\x30\x40\x50\x60\x70\x80\x90";
  // Samples below 8 bits are packed from the high end of each byte. One-bit grey 0xa0 is 10100000:
  // white, black, white, then five black pixels. The four-bit row 0x21 0x00 gives indices 2, 1, 0,
  // and its last four bits are padding. In the transparency case tRNS holds two alphas for three
  // palette entries, so the third stays opaque.
  const PngCase cases[] = {
      {"RGBA",
       {2, 1, 8, 6, {std::string("\xff\x00\x00\x80\x00\xff\x00\xff", 8)}},
       {MakeRGBA(255, 0, 0, 128), MakeRGBA(0, 255, 0, 255)}},
      {"RGB without alpha",
       {2, 1, 8, 2, {"\x0a\x14\x1e\x28\x32\x3c"}},
       {MakeRGBA(10, 20, 30), MakeRGBA(40, 50, 60)}},
      {"grey",
       {2, 1, 8, 0, {std::string("\x00\x80", 2)}},
       {MakeRGBA(0, 0, 0), MakeRGBA(128, 128, 128)}},
      {"grey with alpha",
       {2, 1, 8, 4, {"\x40\x10\xff\xff"}},
       {MakeRGBA(64, 64, 64, 16), MakeRGBA(255, 255, 255, 255)}},
      {"one-bit grey",
       {8, 1, 1, 0, {"\xa0"}},
       {MakeRGBA(255, 255, 255), MakeRGBA(0, 0, 0), MakeRGBA(255, 255, 255), MakeRGBA(0, 0, 0),
        MakeRGBA(0, 0, 0), MakeRGBA(0, 0, 0), MakeRGBA(0, 0, 0), MakeRGBA(0, 0, 0)}},
      {"palette",
       {3, 1, 8, 3, {std::string("\x00\x01\x02", 3)}, palette},
       {MakeRGBA(0x10, 0x20, 0x30), MakeRGBA(0x40, 0x50, 0x60), MakeRGBA(0x70, 0x80, 0x90)}},
      {"palette with transparency",
       {3, 1, 8, 3, {std::string("\x00\x01\x02", 3)}, palette, std::string("\x00\x80", 2)},
       {MakeRGBA(0x10, 0x20, 0x30, 0), MakeRGBA(0x40, 0x50, 0x60, 128),
        MakeRGBA(0x70, 0x80, 0x90, 255)}},
      {"four-bit palette",
       {3, 1, 4, 3, {std::string("\x21\x00", 2)}, palette},
       {MakeRGBA(0x70, 0x80, 0x90), MakeRGBA(0x40, 0x50, 0x60), MakeRGBA(0x10, 0x20, 0x30)}},
  };
  for (const PngCase& c : cases) {
    DecodedImage image;
    ASSERT_TRUE(Decode(MakePng(c.layout), image)) << c.name;
    ExpectPixels(image, c.layout.width, c.layout.height, c.expected, c.name);
  }
}

// Entry 3 is the one the transparency test marks as see-through; its colour is distinct so that
// the test can tell whether it survives decoding.
const RGBA kGifPalette[4] = {MakeRGBA(255, 0, 0), MakeRGBA(0, 255, 0), MakeRGBA(0, 0, 255),
                             MakeRGBA(9, 9, 9)};

// The last argument makes index 3 transparent. Those pixels must keep the colour 9, 9, 9 and
// change only their alpha to 0, since whole RGBA values are compared.
TEST(ImageCodec, GifDecodesWithItsTransparentColour) {
  DecodedImage image;
  ASSERT_TRUE(Decode(MakeGif(3, 2, kGifPalette, {0, 1, 2, 3, 3, 2}, 3), image));
  ExpectPixels(image, 3, 2,
               {kGifPalette[0], kGifPalette[1], kGifPalette[2], MakeRGBA(9, 9, 9, 0),
                MakeRGBA(9, 9, 9, 0), kGifPalette[2]},
               "GIF");
}

// Codes that repeat a string and one that refers to the entry it defines itself.
const std::vector<GifCode> kRepeatingCodes = {{4, 3}, {1, 3}, {6, 3}, {6, 3}, {2, 4}};

// Code 4 clears the table, so the next free entry is 6. Code 1 gives one pixel. The first 6 is not
// defined yet, so it means the previous string plus its own first pixel: 1, 1. The second 6
// repeats that and fills entry 7, after which codes grow to 4 bits. Code 2 is read at that width,
// for 1 + 2 + 2 + 1 = 6 pixels.
TEST(ImageCodec, GifCodesBuildTheirTable) {
  DecodedImage image;
  ASSERT_TRUE(Decode(MakeGifFromCodes(6, 1, kGifPalette, kRepeatingCodes), image));
  const RGBA one = kGifPalette[1], two = kGifPalette[2];
  ExpectPixels(image, 6, 1, {one, one, one, one, one, two}, "repeated strings");
}

// Interlaced rows are stored in four passes: every 8th row from 0, every 8th from 4, every 4th
// from 2, then every 2nd from 1. With five rows the stored order is 0, 4, 2, 1, 3, so the indices
// 0, 1, 2, 3, 1 read from top to bottom as 0, 3, 2, 1, 1.
TEST(ImageCodec, InterlacedGifRowsArePlacedByPass) {
  DecodedImage image;
  ASSERT_TRUE(Decode(MakeGif(1, 5, kGifPalette, {0, 1, 2, 3, 1}, -1, 0x40), image));
  ExpectPixels(image, 1, 5,
               {kGifPalette[0], kGifPalette[3], kGifPalette[2], kGifPalette[1], kGifPalette[1]},
               "interlaced");
}

// `MakeTga` writes 32-bit files from the top row and 24-bit files from the bottom row, each with
// the matching descriptor. The same `pixels` must therefore come back in the same order from both.
TEST(ImageCodec, TgaDecodesBothRowOrders) {
  const std::vector<RGBA> pixels = {MakeRGBA(1, 2, 3, 40), MakeRGBA(4, 5, 6, 255),
                                    MakeRGBA(7, 8, 9, 0), MakeRGBA(10, 11, 12, 128)};
  DecodedImage withAlpha, withoutAlpha;
  ASSERT_TRUE(Decode(MakeTga(2, 2, pixels, true), withAlpha));
  ExpectPixels(withAlpha, 2, 2, pixels, "32-bit TGA");
  ASSERT_TRUE(Decode(MakeTga(2, 2, pixels, false), withoutAlpha));
  // A 24-bit file stores no alpha, so the decoder has to fill in 255 whatever the source pixels
  // had.
  std::vector<RGBA> opaque = pixels;
  for (RGBA& p : opaque) p.alpha = 255;
  ExpectPixels(withoutAlpha, 2, 2, opaque, "24-bit TGA");
}

// TGA layouts beyond plain true colour: an 18-byte header (id length 0), the colour map, the
// pixel data.
std::string TgaBytes(int type, int mapLength, int mapBits, int width, int pixelBits,
                     int descriptor, const std::string& data) {
  std::string tga;
  tga += '\0';
  // The flag for a colour map follows from its length, so the two header fields cannot disagree.
  tga += char(mapLength > 0 ? 1 : 0);
  tga += char(type);
  PutLittle16(tga, 0);
  PutLittle16(tga, mapLength);
  tga += char(mapBits);
  tga += std::string(4, '\0');
  PutLittle16(tga, width);
  // The height is fixed at 1, so a case's expected pixel count is also its width, and only the
  // left-to-right order in `descriptor` can change the result.
  PutLittle16(tga, 1);
  tga += char(pixelBits);
  tga += char(descriptor);
  return tga + data;
}

TEST(ImageCodec, TgaLayoutsDecode) {
  const RGBA red = MakeRGBA(255, 0, 0), blue = MakeRGBA(0, 0, 255);
  // Colours are stored blue first, so 00 00 ff is red. The 16-bit pixels are little-endian with
  // five bits a channel: 0x7c00 is full red and 0x001f full blue. Descriptor 0x30 sets the
  // right-to-left bit, so the blue pixel stored first ends up last. In the run-length data 0x81
  // means a run of 1 + 1 = 2 pixels and 0x00 a raw packet of one.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<RGBA> expected;
  } cases[] = {
      {"colour-mapped",
       TgaBytes(1, 2, 24, 3, 8, 0, std::string("\x00\x00\xff\xff\x00\x00\x01\x00\x01", 9)),
       {blue, red, blue}},
      {"colour map with alpha",
       TgaBytes(1, 1, 32, 1, 8, 0, std::string("\x01\x02\x03\x40\x00", 5)),
       {MakeRGBA(3, 2, 1, 0x40)}},
      {"grey",
       TgaBytes(3, 0, 0, 2, 8, 0, std::string("\x10\x80", 2)),
       {MakeRGBA(16, 16, 16), MakeRGBA(128, 128, 128)}},
      {"16-bit, the extra bit not alpha",
       TgaBytes(2, 0, 0, 2, 16, 0, std::string("\x00\x7c\x1f\x00", 4)),
       {red, blue}},
      {"right to left",
       TgaBytes(2, 0, 0, 2, 24, 0x30, std::string("\xff\x00\x00\x00\x00\xff", 6)),
       {red, blue}},
      {"run-length, a run and a raw packet",
       TgaBytes(10, 0, 0, 3, 24, 0, std::string("\x81\x00\x00\xff\x00\xff\x00\x00", 8)),
       {red, red, blue}},
      {"run-length colour-mapped",
       TgaBytes(9, 2, 24, 2, 8, 0, std::string("\x00\x00\xff\xff\x00\x00\x81\x01", 8)),
       {blue, blue}},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    ASSERT_TRUE(Decode(c.bytes, image)) << c.name;
    ExpectPixels(image, int(c.expected.size()), 1, c.expected, c.name);
  }
  DecodedImage image;
  // The map has one entry, so index 1 is the first one outside it.
  EXPECT_FALSE(Decode(TgaBytes(1, 1, 24, 1, 8, 0, std::string("\x00\x00\xff\x01", 4)), image))
      << "an index past the colour map";
}

// Bytes of an image written by SDL itself, for the formats whose writers it has.
std::string SavedBySdl(int (*save)(SDL_Surface*, const char*), const char* name, RGBA color) {
  TempFolder folder;
  // The surface has no alpha channel, so nothing but the decoder can supply the 255 that the
  // callers expect.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.red, color.green, color.blue));
  const std::string path = folder.Path(name);
  EXPECT_EQ(save(surface, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
  // The bytes are copied out while `folder` still exists; callers get the content and never the
  // path.
  return ReadHostFile(path);
}

// SDL_SaveBMP is a macro in SDL2, so its address cannot be passed to `SavedBySdl`; this wrapper
// can. `SaveJpeg` fixes the quality argument to fit the same signature.
int SaveBmp(SDL_Surface* surface, const char* path) { return SDL_SaveBMP(surface, path); }
int SaveJpeg(SDL_Surface* surface, const char* path) { return IMG_SaveJPG(surface, path, 95); }

TEST(ImageCodec, BmpAndJpegDecodeOpaque) {
  const RGBA color = MakeRGBA(200, 100, 50);
  DecodedImage bmp, jpeg;
  ASSERT_TRUE(Decode(SavedBySdl(SaveBmp, "a.bmp", color), bmp));
  ExpectPixels(bmp, 8, 8, std::vector<RGBA>(64, color), "BMP");
  ASSERT_TRUE(Decode(SavedBySdl(SaveJpeg, "a.jpg", color), jpeg));
  ASSERT_EQ(jpeg.width, 8);
  // JPEG is lossy even for one flat colour, hence the tolerance of 4 a channel, while the BMP
  // above must match exactly. Alpha is not stored in a JPEG and has no such leeway.
  for (RGBA p : jpeg.pixels) {
    EXPECT_NEAR(p.red, 200, 4);
    EXPECT_NEAR(p.green, 100, 4);
    EXPECT_NEAR(p.blue, 50, 4);
    EXPECT_EQ(p.alpha, 255);
  }
}

TEST(ImageCodec, PngSaveAndLoadRoundTrip) {
  TempFolder folder;
  CSurface original = CoordinateSurface(5, 3);
  // One fully transparent and one partly transparent pixel, so that a save that dropped or
  // flattened alpha would not compare equal.
  original.GetPixels()[4].alpha = 0;
  original.GetPixels()[7].alpha = 77;
  // The format is chosen from the file name, and the upper-case extension has to select PNG as
  // well. Saving goes to a host folder, loading through a `MemoryFileSystem` filled with the saved
  // bytes.
  for (const char* name : {"round.png", "ROUND.PNG"}) {
    ASSERT_TRUE(original.Save(folder.Path(name).c_str())) << name;
    MemoryFileSystem files;
    files.files[name] = ReadHostFile(folder.Path(name));
    CSurface loaded;
    ASSERT_TRUE(loaded.Load(name, files)) << name;
    EXPECT_TRUE(loaded == original) << name;
  }
}

TEST(ImageCodec, SaveWritesOnlyTheFormatsItKnows) {
  TempFolder folder;
  const CSurface surface = CoordinateSurface(4, 4);
  for (const char* name : {"photo.jpg", "photo.jpeg"}) {
    ASSERT_TRUE(surface.Save(folder.Path(name).c_str())) << name;
    DecodedImage image;
    EXPECT_TRUE(Decode(ReadHostFile(folder.Path(name)), image)) << name;
  }
  // In the last name ".png" belongs to the folder part and must not count as the file's extension.
  // A refused save must also leave no file behind.
  for (const char* name : {"image.bmp", "image.gif", "image", "dir.png/image"}) {
    EXPECT_FALSE(surface.Save(folder.Path(name).c_str())) << name;
    EXPECT_FALSE(std::filesystem::exists(folder.Path(name))) << name;
  }
}

PngLayout SmallRgbPng() {
  // Twelve bytes a row are four RGB pixels, so all 16 pixels are 0x55, 0x55, 0x55. The limits of
  // 15 and 16 pixels and the package test rely on this.
  return {4, 4, 8, 2, std::vector<std::string>(4, std::string(12, '\x55'))};
}

TEST(ImageCodec, DamagedAndEmptyFilesFailCleanly) {
  const std::string png = MakePng(SmallRgbPng());
  const std::string gif = MakeGif(3, 2, kGifPalette, {0, 1, 2, 3, 3, 2});
  PngLayout zeroWide = SmallRgbPng();
  zeroWide.width = 0;
  // The rows are emptied to agree with the width, which leaves the zero width as the only thing
  // wrong.
  zeroWide.rows.assign(4, "");
  // The GIF cut by 4 bytes loses its trailer, the end of its blocks and two of its four code
  // bytes. The remaining 16 bits hold five whole 3-bit codes: clear, 0, 1, clear, 2, which is
  // three of six pixels. In the marker soup the segment length is 1, less than the two bytes the
  // length field itself takes.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"no image at all", "this is a text file, not a picture"},
      {"truncated PNG", png.substr(0, png.size() / 2)},
      {"PNG signature only", png.substr(0, 8)},
      {"PNG of width 0", MakePng(zeroWide)},
      {"PNG with more rows declared than stored", MakePng(SmallRgbPng(), 1000)},
      {"truncated GIF", gif.substr(0, 20)},
      {"GIF cut in its image data", gif.substr(0, gif.size() - 4)},
      {"GIF whose codes end a pixel early",
       MakeGifFromCodes(7, 1, kGifPalette, kRepeatingCodes)},
      {"GIF with a code never defined before its last pixel",
       MakeGifFromCodes(7, 1, kGifPalette, [] {
         // The repeating codes fill six of the seven pixels and leave 9 as the next free entry, so
         // 14 is neither defined nor the one code that may refer to itself.
         std::vector<GifCode> codes = kRepeatingCodes;
         codes.push_back({14, 4});
         return codes;
       }())},
      {"JPEG without a frame", std::string("\xff\xd8\xff\xd9", 4)},
      {"JPEG marker soup", std::string("\xff\xd8\xff\xe0\x00\x01", 6)},
      {"BMP header only", "BM" + std::string(12, '\0')},
      {"TGA of an unknown type", std::string(2, '\0') + '\x07' + std::string(15, '\0')},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    image.width = 99;
    EXPECT_FALSE(Decode(c.bytes, image)) << c.name;
    // A failure must not leave a partial image, even when some rows were decoded before the data
    // ran out.
    EXPECT_TRUE(image.pixels.empty()) << c.name;
  }
}

// Headers that promise more pixels than the engine allows are refused before decoding.
TEST(ImageCodec, OversizedImagesAreRefusedFromTheirHeaders) {
  std::string hugePng = MakePng(SmallRgbPng());
  // Offset 16 is past the 8-byte signature and the chunk's length and type, where the big-endian
  // width and height begin.
  hugePng.replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8));  // 65536 x 65536
  std::string hugeGifFrame = MakeGif(3, 2, kGifPalette, {0, 1, 2, 3, 3, 2});
  // Five bytes on from the frame's separator, past its x and y, are its width and height. Only the
  // frame lies; the screen size stays 3 x 2. The search finds the separator because no earlier
  // byte of this GIF has the value 0x2c.
  hugeGifFrame.replace(hugeGifFrame.find('\x2c') + 5, 4, "\xff\xff\xff\xff");
  std::string hugeBmp = "BM" + std::string(12, '\0');
  // Together with the two zero bytes added next this forms the 32-bit header size 40, so the sizes
  // that follow land at offset 18.
  PutLittle16(hugeBmp, 40);
  hugeBmp += std::string(2, '\0');
  hugeBmp += std::string("\x00\x00\x01\x00\x00\x00\x01\x00", 8);  // 65536 x 65536
  hugeBmp += std::string(64, '\0');
  std::string hugeTga = MakeTga(2, 2, std::vector<RGBA>(4, MakeRGBA(1, 1, 1)), false);
  // Width and height sit at offsets 12 and 14, so the header now claims 65535 x 65535.
  hugeTga.replace(12, 4, "\xff\xff\xff\xff");
  for (const std::string& bytes : {hugePng, hugeGifFrame, hugeBmp, hugeTga}) {
    DecodedImage image;
    // The product 65536 x 65536 is exactly 2^32, which wraps to 0 in 32 bits and would pass under
    // the limit; the pixel count needs a wider type.
    EXPECT_FALSE(Decode(bytes, image, 1 << 20));
  }
  DecodedImage image;
  // The limit is inclusive: 4 x 4 is 16 pixels, refused at 15 and accepted at 16.
  EXPECT_FALSE(Decode(MakePng(SmallRgbPng()), image, 15));
  EXPECT_TRUE(Decode(MakePng(SmallRgbPng()), image, 16));
}

std::vector<std::string> FixtureFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VARDEL_TEST_FIXTURES) + "/" + folder)) {
    names.push_back(entry.path().string());
  }
  // A directory iterator gives no fixed order, so sorting keeps runs and their failure messages
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// The fixtures are 4 x 4 images of every format; two pixels of each are known.
TEST(ImageCodec, FixtureImagesLoad) {
  const struct {
    const char* name;
    int x, y;
    RGBA expected;
  } cases[] = {
      {"palette_transparency.png", 0, 0, MakeRGBA(16, 32, 48, 0)},
      {"palette_transparency.png", 1, 0, MakeRGBA(64, 80, 96, 128)},
      {"palette_transparency.png", 3, 0, MakeRGBA(160, 176, 192, 255)},
      {"grey_alpha.png", 1, 2, MakeRGBA(60, 60, 60, 160)},
      {"rgb.png", 3, 3, MakeRGBA(180, 240, 200, 255)},
      {"transparent.gif", 0, 0, MakeRGBA(255, 0, 0, 255)},
      {"transparent.gif", 3, 0, MakeRGBA(9, 9, 9, 0)},
      {"alpha.tga", 1, 1, MakeRGBA(50, 205, 5, 80)},
      {"bottom_up.tga", 2, 3, MakeRGBA(140, 115, 14, 255)},
      {"rgb.bmp", 1, 0, MakeRGBA(16, 100, 239, 255)},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    const std::string path = std::string(VARDEL_TEST_FIXTURES) + "/images/" + c.name;
    ASSERT_TRUE(Decode(ReadHostFile(path), image)) << c.name;
    ASSERT_EQ(image.width, 4) << c.name;
    ASSERT_EQ(image.height, 4) << c.name;
    // Pixels are indexed by rows of the width just asserted, with y counted from the top: x 2, y 3
    // is index 14, also for the file stored bottom up.
    EXPECT_EQ(image.pixels[c.y * 4 + c.x], c.expected) << c.name;
  }
  // Loads the whole folder, so a fixture without a known pixel above is still checked to decode.
  for (const std::string& path : FixtureFiles("images")) {
    DecodedImage image;
    EXPECT_TRUE(Decode(ReadHostFile(path), image)) << path;
  }
}

// Damaged files, among them ones that once made a decoder loop forever or allocate
// gigabytes.
TEST(ImageCodec, MalformedFixturesFail) {
  const std::vector<std::string> paths = FixtureFiles("malformed");
  // Without this an empty folder would let the loop below pass without testing anything.
  EXPECT_GE(paths.size(), 6u);
  for (const std::string& path : paths) {
    DecodedImage image;
    EXPECT_FALSE(Decode(ReadHostFile(path), image, 1 << 22)) << path;
  }
}

#if __has_include("package_writer.h")
// The package's entry is read through the adapter: its seeks and reads go to the package.
TEST(ImageCodec, ImagesLoadFromPackages) {
  TempFolder folder;
  const std::string png = MakePng(SmallRgbPng());
  std::string package, error;
  ASSERT_TRUE(
      BuildPackage({{"images/small.png", png}, {"images/other.bin", "xyz"}}, package, error))
      << error;
  WriteHostFile(folder.Path("game.vkg"), package);
  CPackageFileSystem files(folder.Path("game.vkg").c_str(), false);
  ASSERT_TRUE(files.IsOpen());
  CSurface surface;
  ASSERT_TRUE(surface.Load("images/small.png", files));
  EXPECT_EQ(surface.GetWidth(), 4);
  EXPECT_EQ(surface.GetPixel(3, 3), MakeRGBA(0x55, 0x55, 0x55));
  // This entry exists in the package, so the failure has to come from its content and not from the
  // lookup.
  EXPECT_FALSE(surface.Load("images/other.bin", files));
}
#else
// Keeps the same test name, so a build without the writer reports a skipped test instead of
// silently lacking one.
TEST(ImageCodec, ImagesLoadFromPackages) {
  GTEST_SKIP() << "the package writer (tools/vkgpack) is not on this program's include path";
}
#endif

TEST(ImageCodec, MissingFileIsReported) {
  MemoryFileSystem files;
  DecodedImage image;
  testing::internal::CaptureStdout();
  // EXPECT rather than ASSERT, so a failure here still reaches the call that ends the capture of
  // stdout.
  EXPECT_FALSE(DecodeImageFile("images/none.png", files, image));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open image file: images/none.png\n");
}

// The steps share one file position, so their order matters: each relative seek, read and write
// starts where the previous successful step stopped.
TEST(FileAdapter, SeeksFromEachOriginAndRefusesPositionsOutsideTheFile) {
  BufferFile file("0123456789");
  FileAdapter adapter = MakeFileAdapter(file);
  ASSERT_TRUE(adapter);
  EXPECT_EQ(SDL_RWsize(adapter.get()), 10);
  EXPECT_EQ(SDL_RWseek(adapter.get(), 4, RW_SEEK_SET), 4);
  EXPECT_EQ(SDL_RWseek(adapter.get(), 2, RW_SEEK_CUR), 6);
  EXPECT_EQ(SDL_RWtell(adapter.get()), 6);
  EXPECT_EQ(SDL_RWseek(adapter.get(), -3, RW_SEEK_END), 7);
  char bytes[8] = {};
  // From position 7 only three of the ten bytes are left, so a short read returns 3 and is no
  // error.
  EXPECT_EQ(SDL_RWread(adapter.get(), bytes, 1, 8), 3u);
  EXPECT_EQ(std::string(bytes, 3), "789");
  // `BufferFile::Seek` clamps its target to the file, so this would quietly stop at 10; the
  // adapter has to report -1 instead.
  EXPECT_EQ(SDL_RWseek(adapter.get(), 1, RW_SEEK_END), -1);  // the file does not reach it
  EXPECT_EQ(SDL_RWseek(adapter.get(), -11, RW_SEEK_END), -1);
  // The origins are 0, 1 and 2, so 3 is an unknown one.
  EXPECT_EQ(SDL_RWseek(adapter.get(), 0, 3), -1);
  EXPECT_EQ(SDL_RWseek(adapter.get(), 0, RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWread(adapter.get(), bytes, 4, 2), 2u);  // whole items only
  EXPECT_EQ(std::string(bytes, 8), "01234567");
  // The read before left the position at 8, so the write replaces "89" in place and the file stays
  // ten bytes long.
  EXPECT_EQ(SDL_RWwrite(adapter.get(), "ab", 1, 2), 2u);
  EXPECT_EQ(file.Bytes(), "01234567ab");
}

}  // namespace
