// Fuzzes the image loading path: the header checks, the SDL2_image decoders reading through
// the file adapter, and the conversion to RGBA. Built from image_codec.cpp with SDL2 and
// SDL2_image only.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Small enough that every accepted image stays well inside the fuzzer's memory limit.
constexpr long long kFuzzMaxPixels = 1 << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT_MAX) return 0;
  InputFile file(data, int(size));
  DecodedImage image;
  if (DecodeImage(file, image, kFuzzMaxPixels)) {
    const bool consistent = image.width > 0 && image.height > 0 &&
                            image.pixels.size() == size_t(image.width) * size_t(image.height);
    if (!consistent) __builtin_trap();
  }
  return 0;
}
