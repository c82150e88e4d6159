#include "frame_texture.h"

#include "display.h"
#include "frame_copy.h"

namespace {

// What every renderer can make, for windows whose format no texture can have.
constexpr Uint32 kFallbackFormat = SDL_PIXELFORMAT_XRGB8888;

SDL_Texture* MakeTexture(SDL_Renderer* renderer, Uint32 format, int width, int height) {
  return SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
}

}  // namespace

bool CFrameTexture::Create(SDL_Renderer* renderer, Uint32 wantedFormat, int newWidth, int newHeight,
                           int wantedFactor, bool linearFilter) {
  const bool canEnlarge = ByteOrderOf(wantedFormat).has_value() && wantedFactor > 1 &&
                          newWidth <= kMaxWindowSide / wantedFactor &&
                          newHeight <= kMaxWindowSide / wantedFactor;
  // An enlarged texture may exceed what the renderer can make; then the renderer enlarges.
  struct Choice {
    Uint32 format;
    int factor;
  };
  const Choice choices[] = {
      {wantedFormat, canEnlarge ? wantedFactor : 1}, {wantedFormat, 1}, {kFallbackFormat, 1}};
  TexturePtr newTexture;
  Choice chosen{};
  for (const Choice& choice : choices) {
    newTexture.reset(
        MakeTexture(renderer, choice.format, newWidth * choice.factor, newHeight * choice.factor));
    chosen = choice;
    if (newTexture) break;
  }
  if (!newTexture) return false;
  // The back buffer's alpha is not meant to show: the copy makes every frame opaque, and the
  // texture replaces what lies under it.
  SDL_SetTextureBlendMode(newTexture.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(newTexture.get(),
                          linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  texture = std::move(newTexture);
  format = chosen.format;
  width = newWidth;
  height = newHeight;
  factor = chosen.factor;
  return true;
}

bool CFrameTexture::Fill(const RGBA* pixels) {
  void* memory = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &memory, &pitch) != 0) return false;
  const bool copied = CopyFrame(pixels, width, height, format, factor, memory, pitch);
  SDL_UnlockTexture(texture.get());
  return copied;
}
