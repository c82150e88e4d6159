// The frame clock's rules on a clock of the test's own: which frames are presented and drawn,
// when a wait ends, and how it waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/frame_clock.h"

namespace {

// Time passes only when the clock sleeps or the test moves it. A sleep ends `lateness`
// microseconds after the moment it was asked to end at, as the host's sleeps do, or the next
// one `earliness` microseconds before it.
class FakeTimer : public FrameTimer {
public:
  long long NowMilliseconds() override { return microseconds / 1000; }
  void SleepUntil(long long millisecond) override {
    sleeps.push_back(millisecond);
    const long long end = millisecond * 1000 + (earliness > 0 ? -earliness : lateness);
    microseconds = std::max(microseconds, end);
    earliness = 0;
  }
  void Advance(long long milliseconds) { microseconds += milliseconds * 1000; }

  long long microseconds = 1000000;  // the process has run for a second
  long long lateness = 60;
  long long earliness = 0;
  std::vector<long long> sleeps;     // the millisecond each sleep was to end at
};

class FrameClockTest : public ::testing::Test {
protected:
  // Ends one frame after `work` milliseconds of drawing; "P" when it was presented, "-" when
  // it was skipped, then "d" when the next frame draws.
  std::string Frame(long long work) {
    timer.Advance(work);
    std::string shown = "-";
    clock.EndFrame([&] { shown = "P"; });
    return shown + (clock.IsDrawing() ? "d" : "");
  }
  std::string Frames(int count, long long work) {
    std::string frames;
    for (int i = 0; i < count; ++i) frames += Frame(work) + " ";
    return frames;
  }

  FakeTimer timer;
  FrameClock clock{timer};
};

TEST_F(FrameClockTest, WithoutARateEveryFrameIsPresentedAtOnce) {
  EXPECT_EQ(clock.GetRate(), 0);
  EXPECT_EQ(Frames(3, 7), "Pd Pd Pd ");
  clock.SetRate(-5);
  EXPECT_EQ(clock.GetRate(), 0);
  EXPECT_EQ(Frames(2, 100), "Pd Pd ");
  EXPECT_TRUE(timer.sleeps.empty());
}

// At 50 frames per second a frame is due every 20 ms from the moment the rate was written.
TEST_F(FrameClockTest, AnEarlyFrameWaitsForItsTime) {
  clock.SetRate(50);
  const long long start = timer.microseconds;
  EXPECT_EQ(Frame(5), "Pd");
  EXPECT_GE(timer.microseconds, start + 20000);
  EXPECT_LT(timer.microseconds, start + 20000 + 100);
  EXPECT_EQ(Frame(0), "Pd");
  EXPECT_GE(timer.microseconds, start + 40000);
  EXPECT_LT(timer.microseconds, start + 40000 + 100);
}

// One sleep to the frame's time: one wake-up per frame, not one per millisecond. A sleep that
// ends early is followed by another to the same time; a frame that ends in its last
// millisecond still sleeps to the time, and a late one does not sleep.
TEST_F(FrameClockTest, AWaitIsOneSleepToTheFrameTime) {
  clock.SetRate(10);  // frames due at 1100, 1200 ms ...
  Frame(0);
  EXPECT_EQ(timer.sleeps, (std::vector<long long>{1100}));
  timer.sleeps.clear();
  Frame(99);  // ends at 1199 ms
  EXPECT_EQ(timer.sleeps, (std::vector<long long>{1200}));
  timer.sleeps.clear();
  timer.earliness = 1500;
  Frame(0);
  EXPECT_EQ(timer.sleeps, (std::vector<long long>{1300, 1300}));
  timer.sleeps.clear();
  Frame(150);  // ends after 1400 ms
  EXPECT_EQ(timer.sleeps, (std::vector<long long>{}));
}

// A late frame is presented but the next one is neither drawn nor presented; the one after a
// skipped frame is drawn again once the clock has caught up.
TEST_F(FrameClockTest, ALateFrameSkipsTheNextOne) {
  clock.SetRate(50);
  EXPECT_EQ(Frame(30), "P");
  EXPECT_EQ(Frame(0), "-d");
  EXPECT_EQ(Frame(0), "Pd");
  EXPECT_EQ(Frame(10), "Pd");
}

// However late the frames are, the 21st after a presented one is presented.
TEST_F(FrameClockTest, AtMostTwentyFramesInARowAreSkipped) {
  clock.SetRate(1);
  EXPECT_EQ(Frame(5000), "P");
  std::string skipped;
  for (int i = 0; i < 20; ++i) skipped += "- ";
  EXPECT_EQ(Frames(20, 5000), skipped);
  EXPECT_EQ(Frame(5000), "P");
  EXPECT_EQ(Frame(5000), "-");
}

TEST_F(FrameClockTest, WritingTheRateStartsAfresh) {
  clock.SetRate(50);
  EXPECT_EQ(Frame(30), "P");
  clock.SetRate(25);
  EXPECT_TRUE(clock.IsDrawing());
  EXPECT_EQ(clock.GetRate(), 25);
  const long long start = timer.microseconds;
  EXPECT_EQ(Frame(0), "Pd");
  EXPECT_GE(timer.microseconds, start + 40000);
  EXPECT_LT(timer.microseconds, start + 40000 + 100);
  clock.SetRate(0);
  EXPECT_EQ(Frame(100), "Pd");
}

}  // namespace
