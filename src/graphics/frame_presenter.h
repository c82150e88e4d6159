#pragma once
// The frame-presentation path around the driver's FlipScreen: frame-rate display, pumping
// every eighth frame, video capture and screenshots.
struct VideoCaptureSettings {
  int mode = 0;        // 0 one shot, 1 for `timer` ms, 2 until the end
  int timer = 1000;    // milliseconds
  int frameRate = 1;   // every n-th frame
};
void SetVideoCaptureSettings(const VideoCaptureSettings& settings);

class CFont;
// The font of the "FPS: %d" overlay; null hides it.
void SetFrameRateFont(CFont* font);

void PresentFrame();
// Number of frames presented since start (input playback counts in frames).
long long GetPresentedFrameCount();
