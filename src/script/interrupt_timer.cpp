#include "script/interrupt_timer.h"

#include <chrono>

#include <js/Interrupt.h>

#include "host/main_thread_rest.h"

namespace {
constexpr std::chrono::milliseconds kInterruptPeriod(1);
}

InterruptTimer::InterruptTimer(JSContext* cx) : context(cx), thread([this] { Run(); }) {}

InterruptTimer::~InterruptTimer() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    quit = true;
  }
  wake.notify_one();
  thread.join();
}

void InterruptTimer::Enter() {
  std::lock_guard<std::mutex> lock(mutex);
  if (activeScopes++ == 0) wake.notify_one();
}

void InterruptTimer::Leave() {
  std::lock_guard<std::mutex> lock(mutex);
  --activeScopes;
}

void InterruptTimer::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!quit) {
    if (activeScopes == 0) {
      wake.wait(lock, [this] { return quit || activeScopes > 0; });
      continue;
    }
    // Waiting on the condition (rather than sleeping) lets the destructor end the thread
    // at once.
    wake.wait_for(lock, kInterruptPeriod, [this] { return quit; });
    if (quit || activeScopes == 0) continue;
    // While the main thread sleeps no script runs that the request could reach.
    lock.unlock();
    WaitWhileMainThreadRests();
    lock.lock();
    if (!quit && activeScopes > 0) JS_RequestInterruptCallback(context);
  }
}
