/*
 * Checks scripted input playback, first as text and then as running input. The parser tests call
 * ParsePlayback in the test process and inspect its events and errors. The run tests write the
 * text to a temporary file, name it in VARDEL_INPUT_PLAYBACK and let a child process pump
 * messages, then judge the child by its exit code and error output. A child is needed because some
 * of the played events end the process.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/main_window.h"
#include "host/message_pump.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "shell/playback.h"
#include "shell/window_procedure.h"

namespace {

// Expected keys go through the engine's own name lookup, so the tests do not depend on the key
// codes' numbers.
int Key(const char* name) { return KeyFromConstantName(name); }

TEST(PlaybackParse, EventsOfEveryKind) {
  const PlaybackScript script = ParsePlayback(
      "# a comment\n"
      "\n"
      "   # an indented comment\n"
      "0ms keydown KEY_ALT\r\n"
      "12ms   keyup\tKEY_F12\n"
      "0f mousemove 10 -20\n"
      "3f mousedown left\n"
      "3f mouseup right\n"
      "4f mousedown middle\n"
      "4f wheel down\n"
      "40ms wheel up\n"
      "40ms close");
  EXPECT_TRUE(script.errors.empty());
  ASSERT_EQ(script.events.size(), 9u);
  const PlaybackEvent* e = script.events.data();
  EXPECT_EQ(e[0].clock, PlaybackClock::Milliseconds);
  EXPECT_EQ(e[0].stamp, 0);
  EXPECT_EQ(e[0].action, PlaybackAction::KeyDown);
  EXPECT_EQ(e[0].key, Key("KEY_ALT"));
  EXPECT_EQ(e[0].line, 4);
  EXPECT_EQ(e[1].action, PlaybackAction::KeyUp);
  EXPECT_EQ(e[1].key, Key("KEY_F12"));
  EXPECT_EQ(e[1].stamp, 12);
  EXPECT_EQ(e[2].clock, PlaybackClock::Frames);
  EXPECT_EQ(e[2].action, PlaybackAction::MouseMove);
  EXPECT_EQ(e[2].x, 10);
  EXPECT_EQ(e[2].y, -20);
  EXPECT_EQ(e[3].action, PlaybackAction::MouseDown);
  EXPECT_EQ(e[3].button, MOUSE_LEFT);
  EXPECT_EQ(e[3].stamp, 3);
  EXPECT_EQ(e[4].action, PlaybackAction::MouseUp);
  EXPECT_EQ(e[4].button, MOUSE_RIGHT);
  EXPECT_EQ(e[5].button, MOUSE_MIDDLE);
  EXPECT_EQ(e[6].action, PlaybackAction::Wheel);
  // Wheel direction is stored as a sign: down is -1, up is 1.
  EXPECT_EQ(e[6].wheel, -1);
  EXPECT_EQ(e[7].wheel, 1);
  EXPECT_EQ(e[8].action, PlaybackAction::Close);
  EXPECT_EQ(e[8].line, 12);
}

// A bad line costs only itself: the valid close before it must survive as the single event, and
// the error must carry line number 2.
TEST(PlaybackParse, MalformedLinesAreReportedAndLeftOut) {
  struct Case {
    const char* line;
    const char* reason;  // part of the reason
  };
  // Names are case-sensitive, a stamp is an unsigned whole number with its unit attached, and
  // surplus words are refused. The twenty-digit stamp is too large for a 64-bit integer and must
  // be reported, not wrapped.
  const Case cases[] = {
      {"10 keydown KEY_A", "invalid time stamp"},
      {"10s keydown KEY_A", "invalid time stamp"},
      {"ms keydown KEY_A", "invalid time stamp"},
      {"-5f keydown KEY_A", "invalid time stamp"},
      {"1.5f keydown KEY_A", "invalid time stamp"},
      {"99999999999999999999ms close", "invalid time stamp"},
      {"5ms", "expected"},
      {"5ms jump", "unknown event \"jump\""},
      {"5ms KEYDOWN KEY_A", "unknown event"},
      {"5ms keydown KEY_a", "unknown key name \"KEY_a\""},
      {"5ms keydown A", "unknown key name"},
      {"5ms keydown", "expected \"<stamp> keydown KEY_NAME\""},
      {"5ms keyup KEY_A KEY_B", "expected"},
      {"5ms mousemove 10", "expected \"<stamp> mousemove X Y\""},
      {"5ms mousemove 10 x", "invalid position"},
      {"5ms mousemove 1e3 4", "invalid position"},
      {"5ms mousedown top", "invalid mouse button \"top\""},
      {"5ms mouseup", "expected"},
      {"5ms wheel left", "invalid wheel direction"},
      {"5ms close now", "expected \"<stamp> close\""},
  };
  for (const Case& c : cases) {
    const PlaybackScript script = ParsePlayback(std::string("1ms close\n") + c.line + "\n");
    SCOPED_TRACE(c.line);
    EXPECT_EQ(script.events.size(), 1u);
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0].line, 2);
    EXPECT_NE(script.errors[0].reason.find(c.reason), std::string::npos)
        << script.errors[0].reason;
  }
}

// Each clock keeps its own latest stamp. After 10ms and 2f, a second 10ms passes, while 9ms and 1f
// are each behind their own clock and are dropped, leaving three events and two errors.
TEST(PlaybackParse, EachStampKindMustRunInTimeOrder) {
  const PlaybackScript script = ParsePlayback(
      "10ms keydown KEY_A\n"
      "2f keydown KEY_B\n"   // frames run on their own
      "10ms keyup KEY_A\n"   // equal stamps are in order
      "9ms keyup KEY_B\n"    // earlier than line 3
      "1f keyup KEY_B\n");   // earlier than line 2
  ASSERT_EQ(script.events.size(), 3u);
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_EQ(script.errors[0].line, 4);
  EXPECT_EQ(script.errors[1].line, 5);
}

// Runs of the engine's pump in a child process whose environment names a playback file,
// on SDL's offscreen driver. A child that reaches the end exits with 0 when the input layer
// received `expected`, else with 2.
class PlaybackRunTest : public ::testing::Test {
protected:
  // The threadsafe style starts the test program afresh for each child, which runs this set-up and
  // the test body again up to its EXPECT_EXIT. Every child therefore begins with untouched SDL and
  // input state.
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  void TearDown() override {
    unsetenv("VARDEL_INPUT_PLAYBACK");
    // The path stays empty in a test that sets the variable itself, and then there is no file to
    // remove.
    if (!path.empty()) std::remove(path.c_str());
  }
  void UsePlayback(const std::string& text) {
    char pattern[] = "/tmp/vardel-playback-XXXXXX";
    // mkstemp creates and opens the file to reserve a unique name; the descriptor is closed at
    // once because the stream reopens the file by name.
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    path = pattern;
    std::ofstream(path) << text;
    setenv("VARDEL_INPUT_PLAYBACK", path.c_str(), 1);
  }

  std::string path;
};

using Events = std::vector<InputEvent>;

// Runs only in the child and never returns. Exit code 4 means the window could not be created,
// which keeps that apart from a mismatch.
[[noreturn]] void PumpAndCheck(int pumps, const Events& expected) {
  InstallWindowProcedure();
  if (!RegisterWindowClass() || !CreateMainWindow()) std::exit(4);
  // The window's own events (shown, exposed) would take places in the first pumps.
  SDL_PumpEvents();
  // Since a pump handles four events, leftover window events would shift the played ones into
  // later pumps and upset the expected counts.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  for (int i = 0; i < pumps; ++i) PumpMessages();
  // A marker ends the queue as the pumps left it; WaitForEvent pumps only on an empty queue.
  PushEvent(-1, -1);
  Events received;
  // Stops at the marker, without which WaitForEvent would go on waiting once the queue was empty.
  // Each event is printed so that a failed run shows what arrived.
  for (InputEvent event = WaitForEvent(); event.type != -1; event = WaitForEvent()) {
    std::fprintf(stderr, "received (%d, %d)\n", event.type, event.value);
    received.push_back(event);
  }
  // Sizes are compared first, so the loop does not index past the end of the expected list.
  bool same = received.size() == expected.size();
  for (size_t i = 0; same && i < received.size(); ++i) {
    same = received[i].type == expected[i].type && received[i].value == expected[i].value;
  }
  std::exit(same ? 0 : 2);
}

// The first pump takes the two KEY_A events, F12 and the right button: four events, but three
// arrive because F12 is consumed. The wheel needs a second pump, and the 1f event stays out after
// three because the frame count remains at 0.
TEST_F(PlaybackRunTest, EventsTakeTheWindowProcedureFourPerPump) {
  UsePlayback(
      "0f keydown KEY_A\n"
      "0ms keyup KEY_A\n"
      "0f keydown KEY_F12\n"  // the capture request, no event
      "0f mousedown right\n"
      "0f wheel up\n"
      "1f keydown KEY_B\n");  // no frame is presented here
  EXPECT_EXIT(PumpAndCheck(1, {{EVENT_KEY_DOWN, Key("KEY_A")},
                               {EVENT_KEY_UP, Key("KEY_A")},
                               {EVENT_MOUSE_BUTTON_DOWN, MOUSE_RIGHT}}),
              testing::ExitedWithCode(0), "");
  EXPECT_EXIT(PumpAndCheck(3, {{EVENT_KEY_DOWN, Key("KEY_A")},
                               {EVENT_KEY_UP, Key("KEY_A")},
                               {EVENT_MOUSE_BUTTON_DOWN, MOUSE_RIGHT},
                               {EVENT_MOUSE_WHEEL, MOUSE_WHEEL_UP}}),
              testing::ExitedWithCode(0), "");
}

// Exit code 0 here can only come from the close: had both keys been passed on as input, the
// comparison with the empty list would give 2.
TEST_F(PlaybackRunTest, AltF4EndsTheProcessWithCode0) {
  UsePlayback("0f keydown KEY_ALT\n0f keydown KEY_F4\n");
  EXPECT_EXIT(PumpAndCheck(1, {}), testing::ExitedWithCode(0), "");
}

// Releasing Alt in the playback must also clear the modifier that F4 is checked against. All three
// events fit into one pump.
TEST_F(PlaybackRunTest, F4WithoutAltIsAKey) {
  UsePlayback("0f keydown KEY_ALT\n0f keyup KEY_ALT\n0f keydown KEY_F4\n");
  EXPECT_EXIT(PumpAndCheck(1, {{EVENT_KEY_DOWN, Key("KEY_ALT")},
                               {EVENT_KEY_UP, Key("KEY_ALT")},
                               {EVENT_KEY_DOWN, Key("KEY_F4")}}),
              testing::ExitedWithCode(0), "");
}

TEST_F(PlaybackRunTest, CloseEndsTheProcessWithCode0) {
  UsePlayback("0ms close\n");
  EXPECT_EXIT(PumpAndCheck(1, {}), testing::ExitedWithCode(0), "");
}

TEST_F(PlaybackRunTest, MalformedLinesAreReportedOnceWithTheirLineNumber) {
  UsePlayback("# header\n0f jump\n0f keydown KEY_C\n");
  EXPECT_EXIT(PumpAndCheck(3, {{EVENT_KEY_DOWN, Key("KEY_C")}}), testing::ExitedWithCode(0),
              "line 2: unknown event \"jump\"");
}

// Code 1 differs from the child's own codes 2 and 4, so it shows that the engine gave up on the
// file by itself.
TEST_F(PlaybackRunTest, AnUnreadableFileIsFatal) {
  setenv("VARDEL_INPUT_PLAYBACK", "/nonexistent/playback.txt", 1);
  EXPECT_EXIT(PumpAndCheck(1, {}), testing::ExitedWithCode(1), "/nonexistent/playback.txt");
}

}  // namespace
