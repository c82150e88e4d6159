#pragma once
// An image of the video driver owned by its holder: destroyed through the driver when the
// holder lets it go.
#include <memory>

#include "graphics/video.h"

struct VideoImageDestroyer {
  void operator()(VideoImage image) const { Video().DestroyImage(image); }
};

using OwnedVideoImage = std::unique_ptr<VideoImageData, VideoImageDestroyer>;
