#pragma once
// The streaming texture frames are presented from, in the window's own pixel format so that
// presenting it converts nothing, written by one copy of the back buffer per frame.
#include <SDL.h>

#include <memory>

#include "graphics/pixels/rgba.h"

struct TextureDestroyer {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroyer>;

class CFrameTexture {
public:
  // A texture for frames of width x height in `format` or, when the renderer cannot make
  // that, in a 32-bit format it converts from. Each frame pixel becomes factor x factor texture
  // pixels when the format lets the copy enlarge (GetFactor tells), else one. False when SDL
  // refuses; the texture held before is then kept.
  bool Create(SDL_Renderer* renderer, Uint32 format, int width, int height, int factor,
              bool linearFilter);
  void Release() { texture.reset(); }

  SDL_Texture* Get() const { return texture.get(); }
  int GetFactor() const { return factor; }

  // Copies a frame of width x height pixels in; false when SDL cannot lock the texture.
  bool Fill(const RGBA* pixels);

private:
  TexturePtr texture;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  int width = 0, height = 0, factor = 1;
};
