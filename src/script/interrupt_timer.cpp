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
  if (activeScopes++ == quietDepth) wake.notify_one();
}

void InterruptTimer::Leave() {
  std::lock_guard<std::mutex> lock(mutex);
  --activeScopes;
}

int InterruptTimer::Quiet() {
  std::lock_guard<std::mutex> lock(mutex);
  const int previous = quietDepth;
  quietDepth = activeScopes;
  return previous;
}

void InterruptTimer::EndQuiet(int previous) {
  std::lock_guard<std::mutex> lock(mutex);
  quietDepth = previous;
  if (Requesting()) wake.notify_one();
}

void InterruptTimer::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!quit) {
    if (!Requesting()) {
      wake.wait(lock, [this] { return quit || Requesting(); });
      continue;
    }
    // Waiting on the condition (rather than sleeping) lets the destructor end the thread
    // at once.
    wake.wait_for(lock, kInterruptPeriod, [this] { return quit; });
    if (quit || !Requesting()) continue;
    // While the main thread sleeps no script runs that the request could reach.
    lock.unlock();
    WaitWhileMainThreadRests();
    lock.lock();
    if (!quit && Requesting()) JS_RequestInterruptCallback(context);
  }
}
