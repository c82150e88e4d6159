/*
 * Lets helper threads sleep while a MainThreadRest object lives: its constructor sets a shared
 * flag under a mutex, its destructor clears the flag and wakes the waiters.
 */
#include "host/main_thread_rest.h"

#include <condition_variable>
#include <mutex>

namespace {

struct RestState {
  std::mutex mutex;
  std::condition_variable ended;
  bool resting = false;  // guarded by mutex
};

RestState& State() {
  static RestState state;
  return state;
}

void SetResting(bool resting) {
  RestState& state = State();
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    state.resting = resting;
  }
  if (!resting) state.ended.notify_all();
}

}  // namespace

MainThreadRest::MainThreadRest() { SetResting(true); }

MainThreadRest::~MainThreadRest() { SetResting(false); }

void WaitWhileMainThreadRests() {
  RestState& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  // The predicate is tested before sleeping and after each wake-up, so spurious wake-ups do no
  // harm.
  state.ended.wait(lock, [&state] { return !state.resting; });
}
