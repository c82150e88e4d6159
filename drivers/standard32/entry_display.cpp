// The mode, the clipping rectangle and presenting frames.
#include "driver_exports.h"
#include "driver_state.h"

bool InitVideoDriver(void* window, int width, int height) {
  // Ending the earlier mode first means that a failure below leaves no mode open, not the old one.
  CloseVideoDriver();
  if (!Screen().Create(width, height)) return false;
  // The settings are read again for each mode, so an edited scale or filter counts from the next
  // mode on. A failed Open holds nothing, which leaves just the back buffer to release.
  if (!Display().Open(static_cast<SDL_Window*>(window), width, height, LoadDriverSettings())) {
    Screen().Release();
    return false;
  }
  return true;
}

void CloseVideoDriver() {
  Display().Close();
  Screen().Release();
}

bool ToggleFullScreen() { return Display().ToggleFullScreen(); }

void FlipScreen() {
  if (Screen().GetPixels()) Display().Present(Screen().GetPixels());
}

void SetClippingRectangle(int x, int y, int w, int h) { Screen().SetClip({x, y, w, h}); }

void GetClippingRectangle(int* x, int* y, int* w, int* h) {
  const ScreenRect clip = Screen().GetClip();
  if (x) *x = clip.x;
  if (y) *y = clip.y;
  if (w) *w = clip.width;
  if (h) *h = clip.height;
}
