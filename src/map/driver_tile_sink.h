#pragma once
// The tile sink that draws a layer's tiles straight through the video driver with the tiles'
// driver images: blended normally, or with the layer's mask colour.
#include "graphics/video.h"
#include "map/layer_view.h"
#include "map/tile_images.h"

class DriverTileSink final : public ITileSink {
public:
  // `transparent` picks the tiles' transparent images (the first pass of a reflective layer).
  DriverTileSink(const VideoDriver& video, const TileImages& images, bool transparent, RGBA mask)
      : video(video), images(images), transparent(transparent), mask(mask) {}

  void BlitTile(int tile, int x, int y, bool masked) override;
  void TransformBlitTile(int tile, const Quad& corners, bool masked) override;

private:
  // Null for a tile that shows nothing: blending it would change no pixel, so the driver is
  // not called for it.
  VideoImage ImageOf(int tile) const {
    if (transparent) return images.GetTransparent(tile);
    return images.Shows(tile) ? images.GetNormal(tile) : nullptr;
  }

  const VideoDriver& video;
  const TileImages& images;
  const bool transparent;
  const RGBA mask;
};
