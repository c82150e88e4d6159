#pragma once
// The driver's images: a copy of the pixels and what the copy's alpha allows blits to skip.
#include <memory>

#include "graphics/pixels/raster.h"
#include "graphics/video_image.h"

struct VideoImageData {
  int width = 0, height = 0;
  std::unique_ptr<RGBA[]> pixels;
  // Every alpha is 255, or every alpha is 0; found once, when the image is made. The pixels
  // that LockImage hands out are for reading only, so the flags stay true.
  bool opaque = false;
  bool transparent = false;

  SourceImage AsSource() const {
    return SourceImage{pixels.get(), width, height, opaque, transparent};
  }
};

// A new image with a copy of width x height pixels, or null when the size is not positive, the
// pixels are missing or the memory cannot be had.
VideoImage MakeVideoImage(int width, int height, const RGBA* pixels);
// A new image of width x height pixels whose content the caller fills, then seals with
// FindImageAlpha; null as above.
VideoImage AllocateVideoImage(int width, int height);
void FindImageAlpha(VideoImageData& image);
