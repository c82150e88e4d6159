#pragma once
// InterruptTimer: a helper thread that asks the interpreter to call its interrupt callback
// every millisecond while a script runs. The callback stands in for the branch callback of
// older interpreters (window messages and periodic collection during long script loops).
// It rests while the main thread sleeps (host/main_thread_rest.h).
#include <jsapi.h>

#include <condition_variable>
#include <mutex>
#include <thread>

class InterruptTimer {
public:
  explicit InterruptTimer(JSContext* cx);
  ~InterruptTimer();  // stops and joins the thread
  InterruptTimer(const InterruptTimer&) = delete;
  InterruptTimer& operator=(const InterruptTimer&) = delete;

  // Requests run from the outermost Enter to its matching Leave; calls nest.
  void Enter();
  void Leave();

private:
  void Run();

  JSContext* const context;
  std::mutex mutex;
  std::condition_variable wake;
  int activeScopes = 0;  // guarded by mutex
  bool quit = false;     // guarded by mutex
  std::thread thread;
};
