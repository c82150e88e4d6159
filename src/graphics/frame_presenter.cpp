#include "graphics/frame_presenter.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "graphics/surface.h"
#include "graphics/video.h"
#include "shell/directory.h"
#include "shell/window.h"

namespace {

VideoCaptureSettings captureSettings;
CFont* frameRateFont = nullptr;

long long presentedFrames = 0;

// The frame-rate display: frames counted since the last update, and the rate shown.
bool frameClockStarted = false;
unsigned long long lastRateUpdate = 0;
int framesSinceUpdate = 0;
int shownFrameRate = 0;

// A running video capture: started by F12, ended by its mode's rule.
bool captureRunning = false;
unsigned long long captureStart = 0;
int captureCounter = 0;

unsigned long long Now() { return SDL_GetTicks64(); }

void UpdateFrameRate(unsigned long long now) {
  if (!frameClockStarted) {
    frameClockStarted = true;
    lastRateUpdate = now;
  }
  if (now > lastRateUpdate + 1000) {
    shownFrameRate = framesSinceUpdate;
    framesSinceUpdate = 0;
    lastRateUpdate = now;
  }
  ++framesSinceUpdate;
}

void DrawFrameRate() {
  if (!frameRateFont || !IsFrameRateDisplayOn()) return;
  // FIXME: draw "FPS: %d" with shownFrameRate at (0, 0) in frameRateFont with a white mask
  // once the font class exists.
}

std::string ScreenshotFileName() {
  timespec clock;
  clock_gettime(CLOCK_REALTIME, &clock);
  tm local;
  localtime_r(&clock.tv_sec, &local);
  char name[96];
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
  const std::string& directory = GetScreenshotDirectory();
  MakeDirectory(directory);
  screen.Save((directory + "/" + ScreenshotFileName()).c_str());
}

void StopCapture() {
  captureRunning = false;
  captureStart = 0;
  captureCounter = 0;
}

void UpdateCapture(unsigned long long now) {
  if (TakeCaptureRequest()) captureRunning = true;
  if (!captureRunning) return;
  if (captureStart == 0) captureStart = now;
  int mode = captureSettings.mode;
  if (mode == 0 || captureCounter++ % captureSettings.frameRate == 0) TakeScreenshot();
  bool finished = mode == 0 || (mode == 1 && now > captureStart + captureSettings.timer);
  if (finished) StopCapture();
}

}  // namespace

void SetVideoCaptureSettings(const VideoCaptureSettings& settings) {
  captureSettings = settings;
  if (captureSettings.frameRate <= 0) captureSettings.frameRate = 1;
}

void SetFrameRateFont(CFont* font) { frameRateFont = font; }

void PresentFrame() {
  unsigned long long now = Now();
  UpdateFrameRate(now);
  DrawFrameRate();
  if (presentedFrames++ % 8 == 0) PumpMessages();
  UpdateCapture(now);
  if (Video().FlipScreen) Video().FlipScreen();
}

long long GetPresentedFrameCount() { return presentedFrames; }
