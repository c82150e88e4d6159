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
  // A texture in the window's format is presented without a conversion.
  const Uint32 newFormat = SDL_GetWindowPixelFormat(newWindow);
  if (!frame.Create(newRenderer.get(), newFormat, newWidth, newHeight, 1,
                    settings.linearFilter)) {
    return false;
  }
  // The logical size makes SDL scale the frame and report mouse positions in screen pixels.
  if (SDL_RenderSetLogicalSize(newRenderer.get(), newWidth, newHeight) != 0 ||
      SDL_RenderSetIntegerScale(newRenderer.get(), SDL_TRUE) != 0) {
    frame.Release();
    return false;
  }
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(newRenderer.get(), &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  const int factor = ChooseScaleFactor(newWindow, newWidth, newHeight, settings.scale);
  windowWidth = newWidth * factor;
  windowHeight = newHeight * factor;
  if (!started) {
    fullScreen = settings.fullScreen;
    started = true;
  }
  window = newWindow;
  renderer = std::move(newRenderer);
  windowFormat = newFormat;
  copyEnlarges = software && !settings.linearFilter;
  linearFilter = settings.linearFilter;
  askedFactor = 1;
  width = newWidth;
  height = newHeight;
  if (!ApplyFullScreen(fullScreen)) {
    Close();
    return false;
  }
  return true;
}

void CDisplay::Close() {
  frame.Release();
  renderer.reset();
  window = nullptr;
  width = height = windowWidth = windowHeight = 0;
}

void CDisplay::Present(const RGBA* pixels) {
  if (!IsOpen()) return;
  const Placement placement = GetPlacement();
  if (copyEnlarges) MatchTextureFactor(placement.factor);
  if (!frame.Fill(pixels)) return;
  // The bars around a letterboxed frame are not redrawn by the copy.
  if (!placement.fillsOutput) SDL_RenderClear(renderer.get());
  SDL_RenderCopy(renderer.get(), frame.Get(), nullptr, nullptr);
  SDL_RenderPresent(renderer.get());
}

CDisplay::Placement CDisplay::GetPlacement() const {
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer.get(), &scaleX, &scaleY);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer.get(), &outputWidth, &outputHeight);
  const int factor = std::max(1, int(scaleX));
  const bool whole = scaleX == float(factor) && scaleY == float(factor);
  return {factor, whole && outputWidth == width * factor && outputHeight == height * factor};
}

// A texture that cannot be made at the factor stays as it is (the renderer scales it), and
// is not asked for again until the factor changes.
void CDisplay::MatchTextureFactor(int factor) {
  if (factor == askedFactor) return;
  askedFactor = factor;
  frame.Create(renderer.get(), windowFormat, width, height, factor, linearFilter);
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
