#pragma once
// One virtual joystick of SDL's (2 axes, 3 buttons) in the input layer's joystick table, for
// the suites that need a joystick: attached before the suite's tests, and detached after them,
// which leaves the table empty again.
#include <gtest/gtest.h>
#include <SDL.h>

#include "platform/input.h"

namespace message_test {

class VirtualJoystick {
public:
  static constexpr int kAxes = 2, kButtons = 3;

  static void Attach() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    device = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(device, nullptr) << SDL_GetError();
    ASSERT_TRUE(InitInput());
    ASSERT_EQ(GetNumJoysticks(), 1) << "a test machine has no joysticks of its own";
  }

  static void Detach() {
    SDL_JoystickClose(device);
    SDL_JoystickDetachVirtual(deviceIndex);
    InitInput();
  }

  // The opened joystick, whose buttons and axes the tests set.
  static SDL_Joystick* Device() { return device; }

private:
  static inline int deviceIndex = -1;
  static inline SDL_Joystick* device = nullptr;
};

}  // namespace message_test
