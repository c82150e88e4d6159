#include "script/interrupt_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <js/Interrupt.h>

#include "host/main_thread_rest.h"

namespace {
constexpr long kInterruptPeriodNanoseconds = 1000000;  // a millisecond
}

InterruptTimer::InterruptTimer(JSContext* cx)
    : context(cx),
      timer(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC)),
      thread([this] { Run(); }) {}

InterruptTimer::~InterruptTimer() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    quit = true;
    // Expires at once, so the thread wakes and sees the quit.
    SetTimer(1, 0);
  }
  thread.join();
  if (timer >= 0) close(timer);
}

void InterruptTimer::Enter() {
  std::lock_guard<std::mutex> lock(mutex);
  ++activeScopes;
  UpdateTimer();
}

void InterruptTimer::Leave() {
  std::lock_guard<std::mutex> lock(mutex);
  --activeScopes;
  UpdateTimer();
}

int InterruptTimer::Quiet() {
  std::lock_guard<std::mutex> lock(mutex);
  const int previous = quietDepth;
  quietDepth = activeScopes;
  UpdateTimer();
  return previous;
}

void InterruptTimer::EndQuiet(int previous) {
  std::lock_guard<std::mutex> lock(mutex);
  quietDepth = previous;
  UpdateTimer();
}

void InterruptTimer::UpdateTimer() {
  if (quit || armed == Requesting()) return;
  armed = Requesting();
  if (armed) {
    SetTimer(kInterruptPeriodNanoseconds, kInterruptPeriodNanoseconds);
  } else {
    SetTimer(0, 0);
  }
}

void InterruptTimer::SetTimer(long firstNanoseconds, long periodNanoseconds) {
  if (timer < 0) return;
  itimerspec spec = {};
  spec.it_value.tv_nsec = firstNanoseconds;
  spec.it_interval.tv_nsec = periodNanoseconds;
  timerfd_settime(timer, 0, &spec, nullptr);
}

void InterruptTimer::Run() {
  if (timer < 0) return;
  for (;;) {
    // The count of expirations since the last read; a read that fails (a signal) waits again.
    uint64_t expirations = 0;
    if (read(timer, &expirations, sizeof expirations) != sizeof expirations) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    std::unique_lock<std::mutex> lock(mutex);
    if (quit) return;
    // An expiry can still be read after the run that armed the timer has ended.
    if (!Requesting()) continue;
    // While the main thread sleeps no script runs that the request could reach.
    lock.unlock();
    WaitWhileMainThreadRests();
    lock.lock();
    if (quit) return;
    if (Requesting()) JS_RequestInterruptCallback(context);
  }
}
