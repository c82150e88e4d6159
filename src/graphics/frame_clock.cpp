#include "graphics/frame_clock.h"

#include <chrono>
#include <thread>

#include "host/exits.h"
#include "host/main_thread_rest.h"

namespace {

constexpr long long kFrameUnits = 1000;
// However late the frames are, at most this many in a row go unpresented.
constexpr int kMaxSkippedFrames = 20;
// A wait looks for a close request at least this often.
constexpr std::chrono::milliseconds kCloseCheckInterval(100);

class SystemTimer final : public FrameTimer {
public:
  long long NowMilliseconds() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  }
  // Nothing is pumped while a frame waits, so a long wait (a low frame rate) is cut into
  // slices, and a close request between them ends the process.
  void SleepUntil(long long millisecond) override {
    const Clock::time_point due = start + std::chrono::milliseconds(millisecond);
    for (Clock::time_point now = Clock::now(); now + kCloseCheckInterval < due;
         now = Clock::now()) {
      RestUntil(now + kCloseCheckInterval);
      CloseIfRequested();
    }
    RestUntil(due);
  }

private:
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();

  // No script runs while the main thread sleeps, so the interrupt timer rests with it. The
  // rest ends before a close request is looked for, as the close joins the timer's thread.
  static void RestUntil(Clock::time_point time) {
    const MainThreadRest rest;
    std::this_thread::sleep_until(time);
  }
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
  // The host's sleeps end late by their scheduling delay whatever their length, so one sleep
  // to the time itself is as exact as a long one followed by a short one, and wakes the
  // process once a frame instead of twice. A sleep never ends the wait early.
  const long long due = (deadline + rate - 1) / rate;
  while (timer.NowMilliseconds() < due) timer.SleepUntil(due);
}
