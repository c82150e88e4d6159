// SDL events through the window procedure into the input layer, on SDL's offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/frame_presenter.h"
#include "graphics/video.h"
#include "host/exits.h"
#include "host/main_window.h"
#include "host/message_pump.h"
#include "platform/input.h"
#include "platform/input_test_support.h"
#include "platform/keys.h"
#include "platform/sdl_keymap.h"
#include "shell/shutdown.h"
#include "shell/window_procedure.h"

namespace {

int Key(const char* name) { return KeyFromConstantName(name); }

// Goes from the constant name through key code and virtual key to an SDL keysym. The modifier is
// set after the conversion fills in the keysym, so the conversion cannot overwrite it. A name
// without a mapping fails the test; EXPECT is used because ASSERT cannot return from a function
// with a result.
SDL_Event KeyEvent(Uint32 type, const char* keyName, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  EXPECT_TRUE(VirtualKeyToSdlKey(KeyToVirtualKey(Key(keyName)), event.key.keysym));
  event.key.keysym.mod = mod;
  return event;
}

// SDL copies the event into its queue, so passing the address of a parameter is fine and callers
// may change and push the same variable again. A result of 0 would mean that an event filter
// dropped it.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

class WindowEventsTest : public ::testing::Test {
protected:
  // Runs once for each suite that inherits it, while the window lives as long as the process;
  // hence the check for an existing window.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    InstallWindowProcedure();
    InstallShutdownHook();
    if (!GetMainWindow()) {
      ASSERT_TRUE(RegisterWindowClass() && CreateMainWindow()) << SDL_GetError();
    }
  }
  // The order matters: pumping first brings waiting system events into SDL's queue, where the
  // flush can drop them. The input layer has a queue of its own, which is cleared last.
  void SetUp() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClearEvents();
  }
  // Handles everything SDL holds, four events per pump.
  static void PumpAll() {
    // With a null buffer SDL only counts the queued events and removes none; the pump in the loop
    // body is what empties the queue.
    while (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      PumpMessages();
    }
  }
};

TEST_F(WindowEventsTest, KeysBecomeKeyCodeEvents) {
  Push(KeyEvent(SDL_KEYDOWN, "KEY_A"));
  Push(KeyEvent(SDL_KEYUP, "KEY_A"));
  Push(KeyEvent(SDL_KEYDOWN, "KEY_F4"));  // without Alt an ordinary key
  PumpAll();
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_KEY_DOWN, Key("KEY_A")},
                                  {EVENT_KEY_UP, Key("KEY_A")},
                                  {EVENT_KEY_DOWN, Key("KEY_F4")}}));
}

// Ten presses go in: the explicit pump moves four, the first GetNumEvents four more, and the
// second the last two. Repeated presses of one key are not merged.
TEST_F(WindowEventsTest, OnePumpHandlesFourEvents) {
  for (int i = 0; i < 10; ++i) Push(KeyEvent(SDL_KEYDOWN, "KEY_B"));
  PumpMessages();
  EXPECT_EQ(GetNumEvents(), 4 + 4);  // GetNumEvents pumps once more
  EXPECT_EQ(GetNumEvents(), 10);
}

// Only the press triggers a function. F11 and F12 are swallowed both ways, but the release of F10
// still arrives as an ordinary key event. F11 works with Alt held as well, which gives the second
// flip.
TEST_F(WindowEventsTest, FunctionKeysAreEngineFunctions) {
  const bool frameRateShown = IsFrameRateDisplayOn();
  Push(KeyEvent(SDL_KEYDOWN, "KEY_F11"));
  Push(KeyEvent(SDL_KEYUP, "KEY_F11"));
  Push(KeyEvent(SDL_KEYDOWN, "KEY_F12"));
  Push(KeyEvent(SDL_KEYUP, "KEY_F12"));
  Push(KeyEvent(SDL_KEYDOWN, "KEY_F10"));  // no driver: the toggle has nothing to do
  Push(KeyEvent(SDL_KEYUP, "KEY_F10"));
  Push(KeyEvent(SDL_KEYDOWN, "KEY_F11", KMOD_LALT));
  PumpAll();
  EXPECT_EQ(IsFrameRateDisplayOn(), frameRateShown);  // flipped twice
  // Reading the request also clears it, so one press of F12 yields one capture.
  EXPECT_TRUE(TakeCaptureRequest());
  EXPECT_FALSE(TakeCaptureRequest());
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_KEY_UP, Key("KEY_F10")}}));
}

// The two structs are reused, so each push changes only the fields set just before it. The extra
// button and the sideways scroll must leave no event, which is why seven pushes minus those two
// and the wheel pair's own checks end in four results.
TEST_F(WindowEventsTest, MouseButtonsAndWheel) {
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_MIDDLE;
  Push(button);
  button.type = SDL_MOUSEBUTTONUP;
  Push(button);
  button.button.button = SDL_BUTTON_X1;  // not one of the three
  Push(button);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  Push(wheel);
  // SDL marks reversed scrolling with this flag, so the same y of 1 now has to count as down.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(wheel);
  wheel.wheel.y = 0;
  wheel.wheel.x = 1;  // sideways
  Push(wheel);
  PumpAll();
  EXPECT_EQ(TakeEvents(), (Events{{EVENT_MOUSE_BUTTON_DOWN, MOUSE_MIDDLE},
                                  {EVENT_MOUSE_BUTTON_UP, MOUSE_MIDDLE},
                                  {EVENT_MOUSE_WHEEL, MOUSE_WHEEL_UP},
                                  {EVENT_MOUSE_WHEEL, MOUSE_WHEEL_DOWN}}));
}

// The laid-out base directory beside the test programs (build/dist), where the video driver
// is built; empty when it has not been built.
std::string BuiltBaseDirectory() {
  char path[4096];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "";
  std::string folder(path, static_cast<size_t>(length));
  // A program at /build/tests/unit_tests, for example, gives /build/tests/../dist.
  folder = folder.substr(0, folder.rfind('/')) + "/../dist";
  return access((folder + "/system/video/standard32.so").c_str(), R_OK) == 0 ? folder : "";
}

// With a 320 x 240 screen from the real video driver.
class ScreenEventsTest : public WindowEventsTest {
protected:
  // This hides the base class's function and gtest calls only this one, so the window has to be
  // set up explicitly. The directory variable must be set before the driver is loaded, because the
  // driver is looked up below it.
  static void SetUpTestSuite() {
    WindowEventsTest::SetUpTestSuite();
    const std::string base = BuiltBaseDirectory();
    if (base.empty()) return;
    setenv("VARDEL_DIRECTORY", base.c_str(), 1);
    if (LoadVideoDriver("standard32.so")) SwitchResolution(320, 240);
  }
  static void TearDownTestSuite() {
    UnloadVideoDriver();
    unsetenv("VARDEL_DIRECTORY");
  }
  void SetUp() override {
    // The width is still 0 when suite set-up found no driver or could not load it, so this one
    // check covers both. The skip returns from SetUp and the test body does not run.
    if (GetScreenWidth() == 0) GTEST_SKIP() << "the video driver has not been built";
    WindowEventsTest::SetUp();
  }
  static void MoveTo(int x, int y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    Push(motion);
    PumpAll();
  }
};

// Valid positions run from 0 to 319 and from 0 to 239. The width itself, 320, is already outside
// and becomes 319, and each axis is clamped on its own: (-5, 500) gives (0, 239).
TEST_F(ScreenEventsTest, MousePositionsAreClampedToTheScreen) {
  struct Case {
    int x, y, expectedX, expectedY;
  };
  const Case cases[] = {
      {100, 50, 100, 50}, {-5, 500, 0, 239}, {1000, -3, 319, 0}, {319, 239, 319, 239},
      {320, 240, 319, 239},
  };
  for (const Case& c : cases) {
    MoveTo(c.x, c.y);
    EXPECT_EQ(GetMouseX(), c.expectedX) << c.x;
    EXPECT_EQ(GetMouseY(), c.expectedY) << c.y;
  }
}

// Starting from a known 0, 0 shows that the call alone leaves the stored position as it was; only
// handling the resulting motion event updates it.
TEST_F(ScreenEventsTest, SetMousePositionArrivesAsAMove) {
  MoveTo(0, 0);
  SetMousePosition(200, 100);
  EXPECT_EQ(GetMouseX(), 0);  // not before the move is reported
  PumpAll();
  EXPECT_EQ(GetMouseX(), 200);
  EXPECT_EQ(GetMouseY(), 100);
}

class WindowExitTest : public WindowEventsTest {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WindowEventsTest::SetUp();
  }
  // Meant for the child process. One pump is enough for up to four queued events, and exit code 3
  // tells an event that was merely handled from one that closed the engine.
  static void PushAndPump(SDL_Event event) {
    SDL_PushEvent(&event);
    PumpMessages();
    std::exit(3);  // not reached when the event ends the process
  }
};

// Alt is recognised from the modifier carried by the F4 event. The comma expression, in its own
// parentheses, passes both pushes to the macro as one statement.
TEST_F(WindowExitTest, AltF4ClosesWithExitCode0) {
  SDL_Event alt = KeyEvent(SDL_KEYDOWN, "KEY_ALT", KMOD_LALT);
  SDL_Event f4 = KeyEvent(SDL_KEYDOWN, "KEY_F4", KMOD_LALT);
  EXPECT_EXIT((SDL_PushEvent(&alt), PushAndPump(f4)), testing::ExitedWithCode(0), "");
}

// A close can arrive as a window event or as SDL's general quit event; both must end the process
// in the same way.
TEST_F(WindowExitTest, ClosingTheWindowExitsWithCode0) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EXIT(PushAndPump(close), testing::ExitedWithCode(0), "");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EXIT(PushAndPump(quit), testing::ExitedWithCode(0), "");
}

// Counts what SDL already holds without pumping, so the check itself adds nothing and removes
// nothing.
int PendingEvents() {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

SDL_Event WindowEvent(Uint8 windowEvent) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = windowEvent;
  return event;
}

// The check of a native's script callbacks and of the engine's waits: it finds a close request
// behind other events and handles none of them, so no input notification arrives meanwhile.
TEST_F(WindowExitTest, CloseRequestsAreFoundWithoutHandlingOtherEvents) {
  Push(KeyEvent(SDL_KEYDOWN, "KEY_A"));
  Push(KeyEvent(SDL_KEYDOWN, "KEY_F4"));
  Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  // F4 without the Alt modifier is no close request, so both calls must leave all three events
  // queued. The pump in GetNumEvents then handles the three together, and the exposed event gives
  // no input, which leaves two.
  EXPECT_FALSE(IsCloseRequestPending());
  CloseIfRequested();
  EXPECT_EQ(PendingEvents(), 3);
  EXPECT_EQ(GetNumEvents(), 0 + 2);  // pumping now hands the keys on

  struct Request {
    const char* name;
    std::vector<SDL_Event> events;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Request requests[] = {
      {"quit", {quit}},
      {"window close", {WindowEvent(SDL_WINDOWEVENT_CLOSE)}},
      {"Alt+F4", {KeyEvent(SDL_KEYDOWN, "KEY_ALT", KMOD_LALT),
                  KeyEvent(SDL_KEYDOWN, "KEY_F4", KMOD_LALT)}},
  };
  for (const Request& request : requests) {
    SCOPED_TRACE(request.name);
    // The previous request is still queued, since only the child acted on it. It has to be flushed
    // before the next case, or the checks would find the old request instead of the new one.
    SetUp();
    // An ordinary key goes in first, so the search has to look past the head of the queue.
    Push(KeyEvent(SDL_KEYDOWN, "KEY_B"));
    for (const SDL_Event& event : request.events) Push(event);
    EXPECT_TRUE(IsCloseRequestPending());
    EXPECT_EQ(PendingEvents(), int(1 + request.events.size()));
    // The key in front must not have reached the input layer, which shows that looking for the
    // request did not dispatch anything.
    EXPECT_EQ(TakeEvents(), Events{});
    // Exit code 3 would mean that CloseIfRequested returned in spite of the pending request.
    EXPECT_EXIT((CloseIfRequested(), std::exit(3)), testing::ExitedWithCode(0), "");
  }
}

// The message has to appear in the child's error output, and code 1 sets this exit apart from a
// normal close with 0.
TEST_F(WindowExitTest, FatalErrorReportsAndExitsWithCode1) {
  EXPECT_EXIT(FatalError("Could not load the thing"), testing::ExitedWithCode(1),
              "Could not load the thing");
}

// The last pump of the fatal exit must not turn a pending close into a second exit.
TEST_F(WindowExitTest, FatalErrorIgnoresAPendingClose) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // Code 0 would mean that the queued close won over the error; the message must still be reported
  // as well.
  EXPECT_EXIT((SDL_PushEvent(&close), FatalError("boom")), testing::ExitedWithCode(1), "boom");
}

}  // namespace
