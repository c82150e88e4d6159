#include "display.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool IsVideoDriver(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, name) == 0;
}

// Without a display (SDL's offscreen and dummy video drivers) nothing is shown, and a
// hardware renderer would only cost a software OpenGL context; the software one does.
Uint32 RendererFlags() {
  if (!IsVideoDriver("offscreen") && !IsVideoDriver("dummy")) return 0;
  // The window's own surface, not an OpenGL one, backs the software renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_RENDERER_SOFTWARE;
}

// The share of the desktop's usable area an automatically scaled window may take, in tenths.
constexpr int kUsableTenths = 9;

// The largest factor that fits the window's display, 1 when the display is unknown.
int FittingFactor(SDL_Window* window, int width, int height) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect usable;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  const int byWidth = usable.w * kUsableTenths / 10 / width;
  const int byHeight = usable.h * kUsableTenths / 10 / height;
  return std::min(byWidth, byHeight);
}

void CenterOnDisplay(SDL_Window* window) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

// The whole factor the window is scaled by for a screen of width x height: the configured
// one, or (when 0) the largest that keeps the window within about 90% of the desktop's usable
// area, always 1 with SDL's offscreen driver. At least 1, and small enough that the window
// size stays a sane int.
int ChooseScaleFactor(SDL_Window* window, int width, int height, int configured) {
  int factor = 1;
  if (configured > 0) {
    factor = configured;
  } else if (!IsVideoDriver("offscreen")) {
    factor = FittingFactor(window, width, height);
  }
  const int largest = std::min(kMaxWindowSide / width, kMaxWindowSide / height);
  return std::max(1, std::min(factor, largest));
}

}  // namespace

bool CDisplay::Open(SDL_Window* newWindow, int newWidth, int newHeight,
                    const DriverSettings& settings) {
  Close();
  if (!newWindow || newWidth <= 0 || newHeight <= 0 || newWidth > kMaxWindowSide ||
      newHeight > kMaxWindowSide) {
    return false;
  }
  // Make the renderer first: a renderer of another kind than the window may make SDL
  // recreate the window, which would lose a size set before.
  RendererPtr newRenderer(SDL_CreateRenderer(newWindow, -1, RendererFlags()));
  if (!newRenderer) return false;
  TexturePtr newTexture(SDL_CreateTexture(newRenderer.get(), SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STREAMING, newWidth, newHeight));
  if (!newTexture) return false;
  // The back buffer's alpha is not meant to show: blits may leave it below 255.
  SDL_SetTextureBlendMode(newTexture.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(newTexture.get(),
                          settings.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // The logical size makes SDL scale the frame and report mouse positions in screen pixels.
  if (SDL_RenderSetLogicalSize(newRenderer.get(), newWidth, newHeight) != 0 ||
      SDL_RenderSetIntegerScale(newRenderer.get(), SDL_TRUE) != 0) {
    return false;
  }
  const int factor = ChooseScaleFactor(newWindow, newWidth, newHeight, settings.scale);
  windowWidth = newWidth * factor;
  windowHeight = newHeight * factor;
  if (!started) {
    fullScreen = settings.fullScreen;
    started = true;
  }
  window = newWindow;
  renderer = std::move(newRenderer);
  texture = std::move(newTexture);
  width = newWidth;
  height = newHeight;
  if (!ApplyFullScreen(fullScreen)) {
    Close();
    return false;
  }
  return true;
}

void CDisplay::Close() {
  texture.reset();
  renderer.reset();
  window = nullptr;
  width = height = windowWidth = windowHeight = 0;
}

void CDisplay::Present(const RGBA* pixels) {
  if (!IsOpen()) return;
  SDL_UpdateTexture(texture.get(), nullptr, pixels, width * int(sizeof(RGBA)));
  // The bars around a letterboxed frame are not redrawn by the copy.
  SDL_RenderClear(renderer.get());
  SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer.get());
}

bool CDisplay::ToggleFullScreen() {
  if (!IsOpen()) return true;
  // The window's own state decides, in case something else switched it.
  const bool isFullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  return ApplyFullScreen(!isFullScreen);
}

bool CDisplay::ApplyFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  fullScreen = on;
  if (!on) {
    // Not every video driver gives the window its size back.
    SDL_SetWindowSize(window, windowWidth, windowHeight);
    CenterOnDisplay(window);
  }
  return true;
}
