/*
 * Takes each finished frame to the window and does the per-frame chores on the way: measuring the
 * frame rate, pumping messages, saving screenshots while a capture runs, then flipping. The
 * setters and key functions only change fields of one shared state, which the next PresentFrame
 * reads. A capture request thus waits as a flag until a frame takes it, and the settings and
 * screenshot directory should be in place before that.
 */
#include "graphics/frame_presenter.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "graphics/surface.h"
#include "graphics/video.h"
#include "host/directory.h"
#include "host/main_window.h"
#include "host/message_pump.h"

namespace {

// The process's presentation state.
struct Presenter {
  VideoCaptureSettings captureSettings;
  std::string screenshotDirectory;
  CFont* frameRateFont = nullptr;
  long long presentedFrames = 0;

  // The frame-rate display (F11): frames counted since the last update, and the rate shown.
  bool frameRateDisplay = false;
  bool rateCountStarted = false;
  unsigned long long lastRateUpdate = 0;
  int framesSinceUpdate = 0;
  int shownFrameRate = 0;

  // A video capture: requested by F12, started by the next frame, ended by its mode's rule.
  bool captureRequested = false;
  bool captureRunning = false;
  // SDL ticks at the capture's first frame; 0 means that no frame has set it yet.
  unsigned long long captureStart = 0;
  int captureCounter = 0;
};

Presenter presenter;

unsigned long long Now() { return SDL_GetTicks64(); }

// The current frame is counted after the check, so it belongs to the new interval. With frames at
// 0, 16, 32 ... ms, the one at 1008 is the first past 1000 and publishes the 63 frames before it.
void UpdateFrameRate(unsigned long long now) {
  if (!presenter.rateCountStarted) {
    presenter.rateCountStarted = true;
    presenter.lastRateUpdate = now;
  }
  if (now > presenter.lastRateUpdate + 1000) {
    presenter.shownFrameRate = presenter.framesSinceUpdate;
    presenter.framesSinceUpdate = 0;
    presenter.lastRateUpdate = now;
  }
  ++presenter.framesSinceUpdate;
}

void DrawFrameRate() {
  if (!presenter.frameRateFont || !presenter.frameRateDisplay) return;
  // FIXME: draw "FPS: %d" with shownFrameRate at (0, 0) in frameRateFont with a white mask
  // once the font class exists.
}

std::string ScreenshotFileName() {
  timespec clock;
  clock_gettime(CLOCK_REALTIME, &clock);
  tm local;
  localtime_r(&clock.tv_sec, &local);
  char name[96];
  // Milliseconds are padded to four digits, so 7 ms gives "0007".
  std::snprintf(name, sizeof(name), "screenshot %04d.%02d.%02d %02d.%02d.%02d.%04d.png",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec, int(clock.tv_nsec / 1000000));
  return name;
}

void TakeScreenshot() {
  CSurface screen;
  int width = GetScreenWidth();
  int height = GetScreenHeight();
  if (!Video().DirectGrab || !screen.Create(width, height)) return;
  Video().DirectGrab(0, 0, width, height, screen.GetPixels());
  // The window shows the back buffer opaque, so the picture is saved opaque too.
  screen.SetAlpha(255);
  const std::string& directory = presenter.screenshotDirectory;
  MakeDirectory(directory);
  screen.Save((directory + "/" + ScreenshotFileName()).c_str());
}

// Zeroing the start and the counter lets the next capture take its own start time and save its
// first frame.
void StopCapture() {
  presenter.captureRunning = false;
  presenter.captureStart = 0;
  presenter.captureCounter = 0;
}

void UpdateCapture(unsigned long long now) {
  if (TakeCaptureRequest()) presenter.captureRunning = true;
  if (!presenter.captureRunning) return;
  if (presenter.captureStart == 0) presenter.captureStart = now;
  const VideoCaptureSettings& settings = presenter.captureSettings;
  const int mode = settings.mode;
  // Mode 0 saves at once. Otherwise, a frameRate of 3 saves frames 0, 3, 6 and so on.
  if (mode == 0 || presenter.captureCounter++ % settings.frameRate == 0) TakeScreenshot();
  // Checked after saving, so the frame that passes the time limit can still be saved. Mode 2 never
  // finishes here.
  bool finished = mode == 0 || (mode == 1 && now > presenter.captureStart + settings.timer);
  if (finished) StopCapture();
}

}  // namespace

void SetVideoCaptureSettings(const VideoCaptureSettings& settings) {
  presenter.captureSettings = settings;
  // Keeps the modulo in UpdateCapture from dividing by zero.
  if (presenter.captureSettings.frameRate <= 0) presenter.captureSettings.frameRate = 1;
}

void SetScreenshotDirectory(const std::string& path) { presenter.screenshotDirectory = path; }

void SetFrameRateFont(CFont* font) { presenter.frameRateFont = font; }

void ToggleFrameRateDisplay() { presenter.frameRateDisplay = !presenter.frameRateDisplay; }

bool IsFrameRateDisplayOn() { return presenter.frameRateDisplay; }

void RequestCapture() { presenter.captureRequested = true; }

bool TakeCaptureRequest() {
  const bool requested = presenter.captureRequested;
  presenter.captureRequested = false;
  return requested;
}

void PresentFrame() {
  unsigned long long now = Now();
  UpdateFrameRate(now);
  DrawFrameRate();
  // Pumps on frames 0, 8, 16 and so on. A capture requested while pumping starts in this same
  // frame, as UpdateCapture comes next.
  if (presenter.presentedFrames++ % 8 == 0) PumpMessages();
  UpdateCapture(now);
  if (Video().FlipScreen) Video().FlipScreen();
}

long long GetPresentedFrameCount() { return presenter.presentedFrames; }
