/*
 * Implements the map engine's device interface by forwarding to the process-wide video, input and
 * timer functions, so the object holds no state of its own.
 */
#include "graphics/frame_presenter.h"
#include "host/main_window.h"
#include "map/map_devices.h"
#include "platform/input.h"

namespace {

class SystemDevices final : public IMapDevices {
public:
  const VideoDriver& GetVideo() override { return Video(); }
  // The leading :: is needed here and below: without it the name would find this member, which
  // would call itself.
  int GetScreenWidth() override { return ::GetScreenWidth(); }
  int GetScreenHeight() override { return ::GetScreenHeight(); }
  void PresentFrame() override {
    ::PresentFrame();
    // Leaves the next frame an opaque black start.
    Video().DrawRectangle(0, 0, ::GetScreenWidth(), ::GetScreenHeight(), MakeRGBA(0, 0, 0, 255));
  }
  KeySnapshot UpdateInput() override { return ::UpdateInput(); }
  void ClearEvents() override { ::ClearEvents(); }
  int GetNumJoysticks() override { return ::GetNumJoysticks(); }
  int GetNumJoystickButtons(int joystick) override { return ::GetNumJoystickButtons(joystick); }
  bool IsJoystickButtonPressed(int joystick, int button) override {
    return ::IsJoystickButtonPressed(joystick, button);
  }
  FrameTimer& GetTimer() override { return SystemFrameTimer(); }
};

}  // namespace

IMapDevices& SystemMapDevices() {
  static SystemDevices devices;
  return devices;
}
