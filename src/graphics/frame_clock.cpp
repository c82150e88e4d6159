#include "graphics/frame_clock.h"

#include <chrono>
#include <thread>

namespace {

constexpr long long kFrameUnits = 1000;
// However late the frames are, at most this many in a row go unpresented.
constexpr int kMaxSkippedFrames = 20;
// The long sleep of a wait ends this many milliseconds before the frame's time, so that a
// sleep that oversleeps still ends in time for the short, exact one that follows.
constexpr long long kSleepMarginMilliseconds = 2;

class SystemTimer final : public FrameTimer {
public:
  long long NowMilliseconds() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  }
  void SleepUntil(long long millisecond) override {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(millisecond));
  }

private:
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
};

}  // namespace

FrameTimer& SystemFrameTimer() {
  static SystemTimer timer;
  return timer;
}

void FrameClock::SetRate(int newRate) {
  render = true;
  skipped = 0;
  rate = newRate < 1 ? 0 : newRate;
  deadline = rate == 0 ? 0 : timer.NowMilliseconds() * rate + kFrameUnits;
}

void FrameClock::EndFrame(const std::function<void()>& present) {
  if (rate == 0) {
    present();
    return;
  }
  if (render || skipped >= kMaxSkippedFrames) {
    present();
    skipped = 0;
  } else {
    ++skipped;
  }
  render = timer.NowMilliseconds() * rate < deadline;
  if (render) WaitForFrameTime(timer, deadline, rate);
  deadline += kFrameUnits;
}

void WaitForFrameTime(FrameTimer& timer, long long deadline, int rate) {
  const long long due = (deadline + rate - 1) / rate;
  if (timer.NowMilliseconds() < due - kSleepMarginMilliseconds) {
    timer.SleepUntil(due - kSleepMarginMilliseconds);
  }
  while (timer.NowMilliseconds() < due) timer.SleepUntil(due);
}
