#pragma once
// The driver's view of the engine's window: a renderer and the streaming texture of the
// frame, presented scaled by a whole factor (letterboxed in full screen).
#include <SDL.h>

#include <memory>

#include "driver_settings.h"
#include "frame_texture.h"
#include "graphics/pixels/rgba.h"

struct RendererDestroyer {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDestroyer>;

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
  bool IsOpen() const { return renderer != nullptr; }

  // Copies width x height pixels into the texture and shows them.
  void Present(const RGBA* pixels);

  // Desktop full screen and back; false only when SDL fails. With no mode open there is
  // nothing to switch, which counts as success.
  bool ToggleFullScreen();

private:
  // How the renderer places the frame on the window now.
  struct Placement {
    int factor;        // the whole factor frames are scaled by
    bool fillsOutput;  // no bars around the frame
  };

  bool ApplyFullScreen(bool on);
  Placement GetPlacement() const;
  void MatchTextureFactor(int factor);

  SDL_Window* window = nullptr;
  RendererPtr renderer;
  CFrameTexture frame;
  Uint32 windowFormat = SDL_PIXELFORMAT_UNKNOWN;
  // The software renderer enlarges frames faster when the copy into the texture does it; a
  // hardware one does it for free. The linear filter is always the renderer's.
  bool copyEnlarges = false;
  bool linearFilter = false;
  int askedFactor = 1;  // the factor the texture was last made for
  int width = 0, height = 0;
  int windowWidth = 0, windowHeight = 0;  // the scaled size out of full screen
  bool started = false;
  bool fullScreen = false;
};
