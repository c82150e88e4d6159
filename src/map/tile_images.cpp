/*
 * Keeps a pair of video images per tile, at the tile's index: one with its pixels, one with the
 * same colours at alpha 0. Appending makes only the missing pairs, while a changed tile needs
 * Remake.
 */
#include "map/tile_images.h"

void TileImages::Make(const Tileset& tileset) {
  Clear();
  AddAppendedTiles(tileset);
}

bool TileImages::Remake(const Tileset& tileset, int tile) {
  if (!IsTile(tile) || tile >= tileset.GetNumTiles()) return false;
  Destroy(images[tile]);
  images[tile] = MakePair(tileset.GetTile(tile));
  // If an image could not be made, the pair still keeps its slot, so later indexes stay right.
  return images[tile].normal && images[tile].transparent;
}

void TileImages::AddAppendedTiles(const Tileset& tileset) {
  const int count = tileset.GetNumTiles();
  if (count <= GetCount()) return;
  images.reserve(count);
  for (int tile = GetCount(); tile < count; ++tile)
    images.push_back(MakePair(tileset.GetTile(tile)));
}

void TileImages::Clear() {
  for (Pair& pair : images) Destroy(pair);
  images.clear();
}

TileImages::Pair TileImages::MakePair(const Tile& tile) {
  const int width = tile.GetWidth(), height = tile.GetHeight();
  const RGBA* pixels = tile.GetPixels();
  transparentPixels.assign(pixels, pixels + size_t(width) * height);
  bool shows = false;
  for (RGBA& pixel : transparentPixels) {
    // Must read the alpha before the next line clears it; one nonzero alpha is enough.
    shows |= pixel.alpha != 0;
    pixel.alpha = 0;
  }
  return {video.CreateImage(width, height, pixels),
          video.CreateImage(width, height, transparentPixels.data()), shows};
}

void TileImages::Destroy(Pair& pair) {
  if (pair.normal) video.DestroyImage(pair.normal);
  if (pair.transparent) video.DestroyImage(pair.transparent);
  // Emptying the pair keeps a second Destroy from releasing the same images again.
  pair = Pair();
}
