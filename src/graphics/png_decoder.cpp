// PNG files through libpng, every layout expanded to 8-bit RGBA by libpng's own transforms
// and read row by row into the image's pixels. libpng reports errors by a long jump, so the
// functions that call it hold nothing that needs destroying.
#include <png.h>

#include <csetjmp>
#include <vector>

#include "graphics/image_decoders.h"

namespace {

// A deflate stream gives at most 258 bytes for every two bits it holds.
constexpr long long kMostInflatedPerByte = 1032;

void ReadPngBytes(png_structp png, png_bytep data, size_t count) {
  if (!ReadExactly(*static_cast<IFile*>(png_get_io_ptr(png)), data, count)) {
    png_error(png, "the file ends early");
  }
}

void ReportPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnorePngWarning(png_structp, png_const_charp) {}

class PngReader {
public:
  explicit PngReader(IFile& file) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportPngError, IgnorePngWarning);
    info = png ? png_create_info_struct(png) : nullptr;
    if (info) png_set_read_fn(png, &file, ReadPngBytes);
  }
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  // Reads the chunks up to the image data and sets the transforms to 8-bit RGBA.
  bool ReadHeader() {
    if (!info || setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    fileBitsPerPixel = png_get_bit_depth(png, info) * png_get_channels(png, info);
    png_set_expand(png);  // palettes, grey below 8 bits and tRNS become RGB(A) bytes
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == size_t(width) * 4;
  }

  // Reads every row (all passes of an interlaced image) and the chunks after the data.
  bool ReadRows(png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
  }

  png_uint_32 width = 0, height = 0;
  int fileBitsPerPixel = 0;

private:
  png_structp png = nullptr;
  png_infop info = nullptr;
};

}  // namespace

bool DecodePng(IFile& file, DecodedImage& image, long long maxPixels) {
  PngReader reader(file);
  if (!reader.ReadHeader()) return false;
  const long long storedBytes =
      (long long)reader.width * reader.height * reader.fileBitsPerPixel / 8;
  if (storedBytes / kMostInflatedPerByte > file.Size()) return false;
  if (!AllocateImage(image, reader.width, reader.height, maxPixels)) return false;
  std::vector<png_bytep> rows(reader.height);
  for (png_uint_32 y = 0; y < reader.height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(image.pixels.data() + size_t(y) * reader.width);
  }
  return reader.ReadRows(rows.data());
}
