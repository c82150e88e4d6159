#pragma once
// The frame-presentation path around the driver's FlipScreen: frame-rate display, pumping
// every eighth frame, video capture and screenshots. One process-wide presenter behind these
// functions; the window procedure hands it the F11 and F12 keys.
#include <string>

struct VideoCaptureSettings {
  int mode = 0;        // 0 one shot, 1 for `timer` ms, 2 until the end
  int timer = 1000;    // milliseconds
  int frameRate = 1;   // every n-th frame
};
void SetVideoCaptureSettings(const VideoCaptureSettings& settings);
// Where screenshots go, fixed at start: the base directory + "/screenshots".
void SetScreenshotDirectory(const std::string& path);

class CFont;
// The font of the "FPS: %d" overlay; null hides it.
void SetFrameRateFont(CFont* font);

// F11 flips the frame-rate display; F12 requests a video capture, which the next presented
// frame starts.
void ToggleFrameRateDisplay();
bool IsFrameRateDisplayOn();
void RequestCapture();
bool TakeCaptureRequest();  // reads and clears the request

void PresentFrame();
// Number of frames presented since start (input playback counts in frames).
long long GetPresentedFrameCount();
