#pragma once
// FrameClock: the frame-rate limiter behind Screen.frameRate and Screen.flip, also used by the
// error screen and the map engine. With a rate, a frame lasts 1000 deadline units, the
// deadline counting milliseconds times the rate. A frame that ends early waits for its time;
// a late one leaves the next frame undrawn and unpresented, but never more than 20 in a row.
#include <functional>

// The time source of a frame clock: a monotonic millisecond count and a way to sleep.
class FrameTimer {
public:
  virtual ~FrameTimer() = default;
  virtual long long NowMilliseconds() = 0;
  // Sleeps until the count reaches `millisecond`, or a little after.
  virtual void SleepUntil(long long millisecond) = 0;
};

// The host's monotonic clock, counted from the process's start, and its sleep.
FrameTimer& SystemFrameTimer();

// Waits until the first millisecond whose count times `rate` (above 0) reaches `deadline`
// (milliseconds x rate): a sleep to that millisecond, repeated only if it ends before. One
// wake-up per frame, and the wait ends within the host's timer precision of the time.
void WaitForFrameTime(FrameTimer& timer, long long deadline, int rate);

class FrameClock {
public:
  explicit FrameClock(FrameTimer& timer = SystemFrameTimer()) : timer(timer) {}

  int GetRate() const { return rate; }
  // Starts the limiter afresh: drawing on, nothing skipped, the first frame due one frame
  // from now. A rate below 1 removes the limit (the rate reads 0 then).
  void SetRate(int newRate);
  // False while the frame after a late one is skipped: drawing does nothing then.
  bool IsDrawing() const { return render; }

  // Ends a frame. Without a limit `present` runs and the call returns. With one, `present`
  // runs unless the frame is skipped; then a frame that is early waits for its time, and a
  // late one makes the next frame a skipped one.
  void EndFrame(const std::function<void()>& present);

private:
  FrameTimer& timer;
  bool render = true;
  int rate = 0;
  int skipped = 0;
  long long deadline = 0;  // milliseconds x rate
};
