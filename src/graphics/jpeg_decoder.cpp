// JPEG files through libjpeg, decoded scanline by scanline into the image's pixels as RGBA.
// libjpeg reports errors by calling back, which long-jumps out here, so the functions that
// call it hold nothing that needs destroying.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

#include "graphics/image_decoders.h"

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void LeaveJpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings that mean libjpeg made up data the file does not hold (it fills damaged or
// missing data with zeros) end the decoding; the others are passed over.
void HandleJpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_JPEG_EOF:
      LeaveJpeg(info);
    default:
      break;
  }
}

// Feeds libjpeg from the file; the end of the file before the end of the image is an error.
struct JpegSource {
  jpeg_source_mgr manager;
  IFile* file;
  JOCTET buffer[4096];
};

JpegSource& SourceOf(j_decompress_ptr info) { return *reinterpret_cast<JpegSource*>(info->src); }

void StartJpegSource(j_decompress_ptr) {}
void EndJpegSource(j_decompress_ptr) {}

boolean FillJpegSource(j_decompress_ptr info) {
  JpegSource& source = SourceOf(info);
  const int got = source.file->Read(source.buffer, int(sizeof source.buffer));
  if (got <= 0) ERREXIT(info, JERR_INPUT_EOF);
  source.manager.next_input_byte = source.buffer;
  source.manager.bytes_in_buffer = size_t(got);
  return TRUE;
}

void SkipJpegSource(j_decompress_ptr info, long count) {
  jpeg_source_mgr& manager = SourceOf(info).manager;
  while (count > long(manager.bytes_in_buffer)) {
    count -= long(manager.bytes_in_buffer);
    FillJpegSource(info);
  }
  if (count > 0) {
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= size_t(count);
  }
}

class JpegReader {
public:
  explicit JpegReader(IFile& file) {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveJpeg;
    errors.manager.emit_message = HandleJpegMessage;
    source.file = &file;
    source.manager.init_source = StartJpegSource;
    source.manager.fill_input_buffer = FillJpegSource;
    source.manager.skip_input_data = SkipJpegSource;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = EndJpegSource;
    source.manager.bytes_in_buffer = 0;
    source.manager.next_input_byte = nullptr;
  }
  ~JpegReader() {
    if (created) jpeg_destroy_decompress(&info);
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  // Reads the markers up to the first scan and asks for RGBA (or CMYK) scanlines.
  bool ReadHeader() {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    created = true;
    info.src = &source.manager;
    jpeg_read_header(&info, TRUE);
    cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    return true;
  }

  // The file's position: what libjpeg has taken from the file so far.
  long long Position() { return source.file->Tell() - (long long)source.manager.bytes_in_buffer; }

  // Every 8 x 8 block of every component costs at least one bit in a Huffman-coded file.
  long long FewestScanBytes() const {
    long long blocks = 0;
    for (int i = 0; i < info.num_components; ++i) {
      blocks += (long long)info.comp_info[i].width_in_blocks * info.comp_info[i].height_in_blocks;
    }
    return blocks / 8;
  }

  bool ReadRows(RGBA* pixels) {
    if (setjmp(errors.jump)) return false;
    jpeg_start_decompress(&info);
    if (info.output_width != info.image_width || info.output_height != info.image_height ||
        info.output_components != 4) {
      return false;
    }
    while (info.output_scanline < info.output_height) {
      JSAMPROW row =
          reinterpret_cast<JSAMPROW>(pixels + size_t(info.output_scanline) * info.output_width);
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
  }

  jpeg_decompress_struct info{};
  bool cmyk = false;

private:
  JpegErrors errors{};
  JpegSource source{};
  bool created = false;
};

// CMYK in place: each channel is what its ink and the black leave of the light. Adobe's
// files, nearly all CMYK files there are, store the inks inverted.
void CmykToRgba(std::vector<RGBA>& pixels, bool inverted) {
  for (RGBA& pixel : pixels) {
    const auto light = [inverted](int ink) { return inverted ? ink : 255 - ink; };
    const int black = light(pixel.alpha);
    pixel = MakeRGBA(light(pixel.red) * black / 255, light(pixel.green) * black / 255,
                     light(pixel.blue) * black / 255);
  }
}

}  // namespace

bool DecodeJpeg(IFile& file, DecodedImage& image, long long maxPixels) {
  JpegReader reader(file);
  // Arithmetic coding can code a block in a small fraction of a bit, so such a file's size
  // says nothing about the size its header claims; almost no program writes them.
  if (!reader.ReadHeader() || reader.info.arith_code) return false;
  if (reader.FewestScanBytes() > file.Size() - reader.Position()) return false;
  if (!AllocateImage(image, reader.info.image_width, reader.info.image_height, maxPixels)) {
    return false;
  }
  if (!reader.ReadRows(image.pixels.data())) return false;
  if (reader.cmyk) CmykToRgba(image.pixels, reader.info.saw_Adobe_marker);
  return true;
}
