#pragma once
// The two driver images of every tile of an open map: the normal one, and a transparent one
// (every alpha 0) that the first pass of a reflective layer draws.
#include <vector>

#include "graphics/video.h"
#include "map/tileset.h"

class TileImages {
public:
  explicit TileImages(const VideoDriver& video) : video(video) {}
  ~TileImages() { Clear(); }
  TileImages(const TileImages&) = delete;
  TileImages& operator=(const TileImages&) = delete;

  // Releases every image, then makes two for every tile of the tileset.
  void Make(const Tileset& tileset);
  // Makes both images of `tile` again from its pixels; false when the tile has no images (it
  // is not below GetCount()) or the driver made none.
  bool Remake(const Tileset& tileset, int tile);
  // Makes the images of the tiles appended to the tileset since.
  void AddAppendedTiles(const Tileset& tileset);
  void Clear();

  int GetCount() const { return static_cast<int>(images.size()); }
  // The images of a tile; null for a tile without images or when the driver made none.
  VideoImage GetNormal(int tile) const { return IsTile(tile) ? images[tile].normal : nullptr; }
  VideoImage GetTransparent(int tile) const {
    return IsTile(tile) ? images[tile].transparent : nullptr;
  }
  // False when every pixel of the tile has alpha 0, so that blending it changes nothing: the
  // upper layers of most maps are mostly such tiles.
  bool Shows(int tile) const { return IsTile(tile) && images[tile].shows; }

private:
  struct Pair {
    VideoImage normal = nullptr;
    VideoImage transparent = nullptr;
    bool shows = false;
  };
  bool IsTile(int tile) const { return tile >= 0 && tile < GetCount(); }
  Pair MakePair(const Tile& tile);
  void Destroy(Pair& pair);

  const VideoDriver& video;
  std::vector<Pair> images;
  std::vector<RGBA> transparentPixels;  // reused for every transparent image
};
