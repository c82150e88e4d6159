/*
 * Looks up the driver image of each tile and draws it either with the mask colour or with plain
 * blending; a tile without an image is dropped before the driver is called.
 */
#include "map/driver_tile_sink.h"

void DriverTileSink::BlitTile(int tile, int x, int y, bool masked) {
  const VideoImage image = ImageOf(tile);
  if (!image) return;
  if (masked) {
    video.BlitImageMask(image, x, y, mask);
  } else {
    video.BlitImage(image, x, y, BLEND);
  }
}

void DriverTileSink::TransformBlitTile(int tile, const Quad& corners, bool masked) {
  const VideoImage image = ImageOf(tile);
  if (!image) return;
  Quad copy = corners;  // the driver takes the corners as writable arrays
  if (masked) {
    video.TransformBlitImageMask(image, copy.x, copy.y, mask);
  } else {
    video.TransformBlitImage(image, copy.x, copy.y, BLEND);
  }
}
