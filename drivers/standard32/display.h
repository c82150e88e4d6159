#pragma once
// The driver's view of the engine's window: a renderer and one streaming texture of the
// screen size, presented scaled by a whole factor (letterboxed in full screen).
#include <SDL.h>

#include <memory>

#include "driver_settings.h"
#include "graphics/pixels/rgba.h"

struct RendererDestroyer {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDestroyer {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDestroyer>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroyer>;

// A screen or window side beyond this is no display's, and keeps side x factor far from
// overflow.
constexpr int kMaxWindowSide = 16384;

class CDisplay {
public:
  // Sizes `window` to width x height times the scale factor and makes the renderer and the
  // texture. The first mode starts in full screen when the settings say so; later modes keep
  // the state F10 left. False (and nothing held) when SDL refuses.
  bool Open(SDL_Window* window, int width, int height, const DriverSettings& settings);
  void Close();  // the window stays: it belongs to the engine
  bool IsOpen() const { return texture != nullptr; }

  // Uploads width x height pixels and shows them.
  void Present(const RGBA* pixels);

  // Desktop full screen and back; false only when SDL fails. With no mode open there is
  // nothing to switch, which counts as success.
  bool ToggleFullScreen();

private:
  bool ApplyFullScreen(bool on);

  SDL_Window* window = nullptr;
  RendererPtr renderer;
  TexturePtr texture;
  int width = 0, height = 0;
  int windowWidth = 0, windowHeight = 0;  // the scaled size out of full screen
  bool started = false;
  bool fullScreen = false;
};
