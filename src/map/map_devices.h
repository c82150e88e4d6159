#pragma once
// What the map engine's loop uses of the machine: the video driver and the screen it draws
// on, the presentation of a frame, the keyboard, the joysticks and the clock.
// SystemMapDevices() is the window's; tests hand in their own.
#include "graphics/frame_clock.h"
#include "graphics/video.h"
#include "platform/key_snapshot.h"

class IMapDevices {
public:
  virtual ~IMapDevices() = default;
  // The driver every layer, tile image and overlay goes through.
  virtual const VideoDriver& GetVideo() = 0;
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
  // Presents the drawn frame (frame-rate display, capture, flip); the next frame starts on
  // opaque black, so nothing of this one shows where the next draws nothing.
  virtual void PresentFrame() = 0;
  // Updates the input layer (pumping the window's messages) and gives the key states then.
  virtual KeySnapshot UpdateInput() = 0;
  // Empties the input event queue.
  virtual void ClearEvents() = 0;
  // The joysticks as the last input update saw them: their number, and the buttons of the
  // joystick at an index below it.
  virtual int GetNumJoysticks() = 0;
  virtual int GetNumJoystickButtons(int joystick) = 0;
  virtual bool IsJoystickButtonPressed(int joystick, int button) = 0;
  virtual FrameTimer& GetTimer() = 0;
};

IMapDevices& SystemMapDevices();
