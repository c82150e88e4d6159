// Moving the pointer on SDL's offscreen driver: a requested move comes back as a reported
// move, which the test's message hook hands to the input layer as the window procedure does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>

#include "host/main_window.h"
#include "host/message_pump.h"
#include "platform/input.h"

namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 240;

void ReportMove(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) OnMouseMove(event.motion.x, event.motion.y);
}

// Handles everything SDL holds, four events per pump.
void ReportAll() {
  SDL_PumpEvents();
  while (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    PumpMessages();
  }
}

class PointerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_TRUE(RegisterWindowClass() && CreateMainWindow()) << SDL_GetError();
    SetMessageHook(ReportMove);
  }
  static void TearDownTestSuite() {
    SetMessageHook(nullptr);
    DestroyMainWindow();
    UnregisterWindowClass();
  }
  void SetUp() override {
    SetScreenSize(kScreenWidth, kScreenHeight);
    StartCase();
  }
  // Every case starts where a person left the mouse, with no requested move to report.
  static void StartCase() {
    ReportAll();
    OnMouseMove(10, 20);
  }
  void TearDown() override {
    ReportAll();
    SetScreenSize(0, 0);
  }
};

TEST_F(PointerTest, APositionChangesOnlyWhenTheMoveIsReported) {
  SetMousePosition(30, 40);
  SetMouseX(100);
  EXPECT_EQ(GetMouseX(), 10);
  EXPECT_EQ(GetMouseY(), 20);
  ReportAll();
  EXPECT_EQ(GetMouseX(), 100);
  EXPECT_EQ(GetMouseY(), 40);
}

// One coordinate set keeps the other where the pointer was last asked to go while a request
// is unreported, and where it was reported once every request is.
TEST_F(PointerTest, SettingOneCoordinateKeepsTheOther) {
  const struct {
    const char* name;
    std::function<void()> steps;
    int x, y;
  } cases[] = {
      {"x, then y", [] { SetMouseX(100); SetMouseY(50); }, 100, 50},
      {"y, then x", [] { SetMouseY(50); SetMouseX(100); }, 100, 50},
      {"x reported, then y", [] { SetMouseX(100); ReportAll(); SetMouseY(50); }, 100, 50},
      {"a person's move after the report",
       [] { SetMouseX(100); ReportAll(); OnMouseMove(7, 8); SetMouseY(50); }, 7, 50},
      {"a request outside the screen is reported clamped",
       [] { SetMouseX(1000); ReportAll(); SetMouseY(50); }, kScreenWidth - 1, 50},
      // Three other events first: one pump reports the first move and leaves the second.
      {"a set between the reports of two moves",
       [] {
         for (int i = 0; i < 3; ++i) {
           SDL_Event other{};
           other.type = SDL_USEREVENT;
           SDL_PushEvent(&other);
         }
         SetMouseX(100);
         SetMouseY(50);
         PumpMessages();
         SetMouseX(200);
       },
       200, 50},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    StartCase();
    test.steps();
    ReportAll();
    EXPECT_EQ(GetMouseX(), test.x);
    EXPECT_EQ(GetMouseY(), test.y);
  }
}

}  // namespace
