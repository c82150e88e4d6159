#include "shell/error_screen.h"

#include <SDL.h>

#include <cstdio>

#include "graphics/clipping_rectangle_saver.h"
#include "graphics/frame_clock.h"
#include "graphics/frame_presenter.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "platform/input.h"

namespace {

constexpr unsigned long long kGraceMilliseconds = 1000;
// The screen does not change, so a frame every five milliseconds is plenty.
constexpr int kFrameRate = 200;

}  // namespace

void ShowErrorScreen(const std::string& message) {
  std::printf("%s\n", message.c_str());
  std::fflush(stdout);

  const int width = GetScreenWidth();
  const int height = GetScreenHeight();
  ClippingRectangleSaver savedClip;
  Video().SetClippingRectangle(0, 0, width, height);
  FrameClock clock;
  clock.SetRate(kFrameRate);
  const unsigned long long start = SDL_GetTicks64();
  bool queueCleared = false;
  for (;;) {
    Video().DrawRectangle(0, 0, width, height, MakeRGBA(0, 0, 0, 255));
    // FIXME: draw the message word-wrapped in white with the system font at (0, 16), in a
    // box of the screen's size, once fonts exist.
    clock.EndFrame(PresentFrame);
    if (SDL_GetTicks64() - start < kGraceMilliseconds) continue;
    // Keys pressed during the first second are discarded.
    if (!queueCleared) {
      ClearEvents();
      queueCleared = true;
    }
    if (GetNumEvents() > 0) return;
  }
}
