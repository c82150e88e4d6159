/*
 * Builds driver images on the heap and works out their alpha flags. Allocation leaves the pixels
 * for the caller to fill, and the alpha scan must follow the fill, because it reads every pixel. A
 * returned image belongs to the caller.
 */
#include "driver_image.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

size_t PixelCount(const VideoImageData& image) {
  // Each side is widened before multiplying: 65536 x 65536 would overflow an int.
  return size_t(image.width) * size_t(image.height);
}

}  // namespace

VideoImage AllocateVideoImage(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<VideoImageData> image(new (std::nothrow) VideoImageData);
  if (!image) return nullptr;
  image->width = width;
  image->height = height;
  image->pixels.reset(new (std::nothrow) RGBA[PixelCount(*image)]);
  // The unique_ptr still owns the image here, so this return frees it.
  if (!image->pixels) return nullptr;
  return image.release();
}

VideoImage MakeVideoImage(int width, int height, const RGBA* pixels) {
  if (!pixels) return nullptr;
  VideoImage image = AllocateVideoImage(width, height);
  if (!image) return nullptr;
  std::memcpy(image->pixels.get(), pixels, PixelCount(*image) * sizeof(RGBA));
  FindImageAlpha(*image);
  return image;
}

void FindImageAlpha(VideoImageData& image) {
  // The AND of all alphas is 255 only when each is; the OR is 0 only when each is.
  uint8_t all = 255, any = 0;
  const RGBA* pixels = image.pixels.get();
  const size_t count = PixelCount(image);
  for (size_t i = 0; i < count; ++i) {
    all &= pixels[i].alpha;
    any |= pixels[i].alpha;
  }
  image.opaque = all == 255;
  image.transparent = any == 0;
}
