/*
 * Calls the input layer's key, mouse and wheel handlers directly and checks what comes out through
 * key snapshots, state queries and the event queue. Key and lock states are expected to show only
 * after UpdateInput, while mouse buttons answer at once. This state is shared by all tests in the
 * process and the fixture clears only the queue, so tests release the keys they press and reset
 * the locks.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "host/main_window.h"
#include "platform/input.h"
#include "platform/joystick_table.h"
#include "platform/keys.h"
#include "platform/input_test_support.h"

namespace {

// Snapshots and events use this key code, found by name so that no test depends on its number; the
// key handlers take the virtual key code below.
const int kKeyA = KeyFromConstantName("KEY_A");
constexpr int kVirtualKeyA = 65;

class InputTest : public ::testing::Test {
protected:
  // Events left over from an earlier test would otherwise turn up in the lists compared here.
  void SetUp() override { ClearEvents(); }
};

// A snapshot is a value: the key states of one update, which later key changes leave as they
// are, so every holder can compare its previous snapshot with a new one.
TEST_F(InputTest, KeyStateReachesTheSnapshotAtTheNextUpdate) {
  const KeySnapshot before = UpdateInput();
  OnKeyDown(kVirtualKeyA);
  EXPECT_FALSE(before.IsPressed(kKeyA));
  const KeySnapshot pressed = UpdateInput();
  EXPECT_TRUE(pressed.IsPressed(kKeyA));
  EXPECT_FALSE(pressed.AreAllUp());
  OnKeyUp(kVirtualKeyA);
  EXPECT_TRUE(pressed.IsPressed(kKeyA));
  const KeySnapshot released = UpdateInput();
  EXPECT_FALSE(released.IsPressed(kKeyA));
  EXPECT_TRUE(released.AreAllUp());
  // Checked again after a further update, which must not write into snapshots already handed out.
  EXPECT_TRUE(pressed.IsPressed(kKeyA));
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_KEY_DOWN, kKeyA}, {EVENT_KEY_UP, kKeyA}}));
}

TEST_F(InputTest, KeyPressedAndReleasedBetweenUpdatesLeavesBothEvents) {
  UpdateInput();
  OnKeyDown(kVirtualKeyA);
  OnKeyUp(kVirtualKeyA);
  // A tap shorter than one update is invisible in the snapshot; only the queue tells of it.
  EXPECT_FALSE(UpdateInput().IsPressed(kKeyA));
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_KEY_DOWN, kKeyA}, {EVENT_KEY_UP, kKeyA}}));
}

TEST_F(InputTest, EveryRepeatOfAHeldKeyIsAnEvent) {
  for (int i = 0; i < 3; ++i) OnKeyDown(kVirtualKeyA);
  EXPECT_TRUE(UpdateInput().IsPressed(kKeyA));
  // One release ends the hold, however many repeats came before it.
  OnKeyUp(kVirtualKeyA);
  UpdateInput();
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_KEY_DOWN, kKeyA},
                                  {EVENT_KEY_DOWN, kKeyA},
                                  {EVENT_KEY_DOWN, kKeyA},
                                  {EVENT_KEY_UP, kKeyA}}));
}

TEST_F(InputTest, VirtualKeysWithoutAKeyCodeAreKeyZero) {
  // Codes outside the table, 256 and -1, are dropped without an event. 106 is within it but has no
  // key code, so it is reported as key 0.
  OnKeyDown(256);
  OnKeyDown(-1);
  EXPECT_EQ(GetNumEvents(), 0);
  constexpr int kVirtualKeyMultiply = 106;
  OnKeyDown(kVirtualKeyMultiply);
  EXPECT_TRUE(UpdateInput().IsPressed(0));
  OnKeyUp(kVirtualKeyMultiply);
  const KeySnapshot keys = UpdateInput();
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_KEY_DOWN, 0}, {EVENT_KEY_UP, 0}}));
  // Reading a snapshot outside 0 to kNumKeys - 1 gives false.
  EXPECT_FALSE(keys.IsPressed(-1));
  EXPECT_FALSE(keys.IsPressed(kNumKeys));
}

TEST_F(InputTest, MouseButtonsHoldStateAndQueueEvents) {
  OnMouseButtonDown(MOUSE_RIGHT);
  EXPECT_TRUE(IsMouseButtonPressed(MOUSE_RIGHT));
  EXPECT_FALSE(IsMouseButtonPressed(MOUSE_LEFT));
  OnMouseButtonUp(MOUSE_RIGHT);
  EXPECT_FALSE(IsMouseButtonPressed(MOUSE_RIGHT));
  // Unknown buttons change no state and queue nothing, as the two-event list below confirms.
  OnMouseButtonDown(3);
  OnMouseButtonDown(-1);
  EXPECT_FALSE(IsMouseButtonPressed(3));
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_MOUSE_BUTTON_DOWN, MOUSE_RIGHT},
                                  {EVENT_MOUSE_BUTTON_UP, MOUSE_RIGHT}}));
}

TEST_F(InputTest, WheelQueuesEventsAndLeavesTheButtonsAlone) {
  // Only the sign matters: 120 and -1 each give a single event, and 0 gives none.
  OnMouseWheel(120);
  OnMouseWheel(-1);
  OnMouseWheel(0);
  for (int button : {MOUSE_LEFT, MOUSE_MIDDLE, MOUSE_RIGHT}) {
    EXPECT_FALSE(IsMouseButtonPressed(button));
  }
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_MOUSE_WHEEL, MOUSE_WHEEL_UP},
                                  {EVENT_MOUSE_WHEEL, MOUSE_WHEEL_DOWN}}));
}

// No video mode is set in this program, so every position lands on the origin.
TEST_F(InputTest, MouseWithoutAScreenStaysAtTheOrigin) {
  // The expectations below hold only without a screen, so the test stops here if there is one.
  ASSERT_EQ(GetScreenWidth(), 0);
  for (auto [x, y] : {std::pair{-5, -7}, std::pair{10, 20}, std::pair{100000, 3}}) {
    OnMouseMove(x, y);
    EXPECT_EQ(GetMouseX(), 0);
    EXPECT_EQ(GetMouseY(), 0);
  }
}

TEST_F(InputTest, EventQueueIsFirstInFirstOutAndUnbounded) {
  PushEvent(EVENT_USER, 42);
  PushEvent(EVENT_KEY_DOWN, 7);
  const InputEvent first = WaitForEvent();
  EXPECT_EQ(first.type, EVENT_USER);
  EXPECT_EQ(first.value, 42);
  EXPECT_EQ(WaitForEvent().value, 7);
  for (int i = 0; i < 100000; ++i) PushEvent(EVENT_USER, i);
  // The exact count also shows that the two waits above removed their events.
  EXPECT_EQ(GetNumEvents(), 100000);
  ClearEvents();
  EXPECT_EQ(GetNumEvents(), 0);
}

TEST_F(InputTest, LockStatesAreReadAtUpdate) {
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_CAPS | KMOD_SCROLL));
  // The new lock state must not be visible before an update. This relies on caps lock having been
  // off at the last one.
  EXPECT_FALSE(GetToggleState(1));
  UpdateInput();
  EXPECT_TRUE(GetToggleState(1));
  EXPECT_FALSE(GetToggleState(2));
  EXPECT_TRUE(GetToggleState(3));
  EXPECT_FALSE(GetToggleState(0));
  EXPECT_FALSE(GetToggleState(4));
  SDL_SetModState(KMOD_NUM);
  UpdateInput();
  EXPECT_FALSE(GetToggleState(1));
  EXPECT_TRUE(GetToggleState(2));
  // SDL keeps the modifier state for the whole process, so it is cleared and read once more for
  // later tests.
  SDL_SetModState(KMOD_NONE);
  UpdateInput();
}

TEST_F(InputTest, PlayerConfigurations) {
  PlayerInputConfig config;
  config.keyUp = 51;
  config.keyboardAllowed = false;
  SetPlayerConfig(2, config);
  // Slot 4 does not exist: the call is ignored, and reading the slot gives null.
  SetPlayerConfig(4, config);
  ASSERT_NE(GetPlayerConfig(2), nullptr);
  EXPECT_EQ(GetPlayerConfig(2)->keyUp, 51);
  EXPECT_FALSE(GetPlayerConfig(2)->keyboardAllowed);
  // A field the test never set keeps its default.
  EXPECT_TRUE(GetPlayerConfig(2)->joypadAllowed);
  EXPECT_EQ(GetPlayerConfig(4), nullptr);
  EXPECT_EQ(GetPlayerConfig(-1), nullptr);
}

// Test machines have no joysticks; the indexes past the table read as nothing.
TEST_F(InputTest, JoystickIndexesOutsideTheTable) {
  ASSERT_TRUE(InitInput());
  const int count = GetNumJoysticks();
  // count itself is the first index past the table.
  for (int joystick : {-1, count, count + 5}) {
    EXPECT_EQ(GetNumJoystickAxes(joystick), 0);
    EXPECT_EQ(GetNumJoystickButtons(joystick), 0);
    EXPECT_EQ(GetJoystickAxis(joystick, 0), 0.0f);
    EXPECT_FALSE(IsJoystickButtonPressed(joystick, 0));
  }
  // Runs only where joysticks are attached; axes 4 and -1 must read as zero on them too.
  for (int joystick = 0; joystick < count; ++joystick) {
    EXPECT_EQ(GetJoystickAxis(joystick, 4), 0.0f);
    EXPECT_EQ(GetJoystickAxis(joystick, -1), 0.0f);
  }
  UpdateInput();
  EXPECT_TRUE(CloseInput());
  // Closing keeps the number of joysticks that were found.
  EXPECT_EQ(GetNumJoysticks(), count);
}

TEST(JoystickAxis, ScalesTheDeviceRangeToMinusOneToOne) {
  struct Case {
    uint32_t position, minimum, maximum;
    float value;
  };
  // The scale is 2 * (position - minimum) / (maximum - minimum) - 1, so 150 in 100..200 gives 0.
  // An empty range gives 0 instead of dividing by zero, and the full 32-bit range would overflow
  // if doubled in 32 bits.
  const Case cases[] = {
      {0, 0, 65535, -1.0f},       {65535, 0, 65535, 1.0f},    {32768, 0, 65535, 1.0f / 65535},
      {150, 100, 200, 0.0f},      {100, 100, 200, -1.0f},     {7, 5, 5, 0.0f},
      {0xFFFFFFFF, 0, 0xFFFFFFFF, 1.0f},
  };
  for (const Case& c : cases) {
    // The comparison allows only 4 units in the last place, so 1 / 65535 fails if the subtraction
    // of 1 is done in single precision.
    EXPECT_FLOAT_EQ(ScaleJoystickAxis(c.position, c.minimum, c.maximum), c.value)
        << c.position << " in " << c.minimum << ".." << c.maximum;
  }
}

}  // namespace
