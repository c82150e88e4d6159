// Fuzzes the image loading path: every format's decoder with the engine's own limit of
// 2^28 pixels. scripts/fuzz.sh runs it under a memory limit that one image of that size fits
// and little more, so a header that makes a decoder allocate more than the image, or a copy
// too many, shows as a finding. Built from the codec's files with the file layer, SDL2,
// SDL2_image, libpng and libjpeg only.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_check.h"
#include "graphics/image_codec.h"

namespace {

// The input as a read-only file; seeks stop at the end, as in packages.
class InputFile final : public IFile {
public:
  InputFile(const uint8_t* data, int size) : data(data), size(size) {}
  int Read(void* buffer, int count) override {
    const int got = std::max(0, std::min(count, size - position));
    if (got > 0) std::memcpy(buffer, data + position, size_t(got));
    position += got;
    return got;
  }
  int Write(const void*, int) override { return 0; }
  int Size() override { return size; }
  int Tell() override { return position; }
  void Seek(int target) override { position = std::clamp(target, 0, size); }

private:
  const uint8_t* data;
  int size;
  int position = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT_MAX) return 0;
  InputFile file(data, int(size));
  DecodedImage image;
  if (DecodeImage(file, image)) {
    const bool consistent = image.width > 0 && image.height > 0 &&
                            image.pixels.size() == size_t(image.width) * size_t(image.height);
    Require(consistent);
  }
  return 0;
}
