#include "graphics/frame_clock.h"

#include <thread>

namespace {

constexpr long long kFrameUnits = 1000;
// However late the frames are, at most this many in a row go unpresented.
constexpr int kMaxSkippedFrames = 20;
// The one long sleep of a wait ends this many milliseconds before the frame's time, so that
// a sleep that oversleeps a little still ends in time.
constexpr long long kSleepMarginMilliseconds = 2;
// The short sleeps that follow it, until the clock shows the frame's millisecond.
constexpr std::chrono::microseconds kFinalStep{200};

class SystemTimer final : public FrameTimer {
public:
  long long NowMilliseconds() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  }
  void Sleep(std::chrono::microseconds duration) override {
    std::this_thread::sleep_for(duration);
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
  if (render) WaitForDeadline();
  deadline += kFrameUnits;
}

// Waits until the first millisecond whose count times the rate reaches the deadline: one
// sleep to shortly before it, then short ones until the clock shows it. The wait costs a few
// wake-ups per frame and ends within a fraction of a millisecond of the frame's time.
void FrameClock::WaitForDeadline() {
  const long long due = (deadline + rate - 1) / rate;
  for (long long now = timer.NowMilliseconds(); now < due; now = timer.NowMilliseconds()) {
    const long long left = due - now;
    if (left > kSleepMarginMilliseconds) {
      timer.Sleep(std::chrono::milliseconds(left - kSleepMarginMilliseconds));
    } else {
      timer.Sleep(kFinalStep);
    }
  }
}
