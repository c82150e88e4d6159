#pragma once
// InterruptTimer: a helper thread that asks the interpreter to call its interrupt callback
// every millisecond while a script runs. The callback stands in for the branch callback of
// older interpreters (window messages and periodic collection during long script loops).
// It rests while the main thread sleeps (host/main_thread_rest.h) and while a quiet native
// runs its own native code (Quiet).
//
// The thread waits on a kernel timer that a run arms when it begins and disarms when it ends:
// a run shorter than a millisecond, the most common, never wakes the thread, and arming costs
// the run far less than waking a sleeping thread would.
#include <jsapi.h>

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
  // From Quiet to its EndQuiet the innermost run is in native code that runs script only
  // through nested runs: no request is made but while such a nested run (an Enter made
  // meanwhile) lasts. Quiet gives what EndQuiet restores.
  int Quiet();
  void EndQuiet(int previous);

private:
  void Run();
  bool Requesting() const { return activeScopes > quietDepth; }  // with mutex held
  // Arms the kernel timer when requests are to be made and disarms it when not; with mutex
  // held.
  void UpdateTimer();
  void SetTimer(long firstNanoseconds, long periodNanoseconds);  // 0, 0 disarms

  JSContext* const context;
  std::mutex mutex;
  const int timer;       // the kernel timer, or -1 when the system gave none
  int activeScopes = 0;  // guarded by mutex
  int quietDepth = 0;    // guarded by mutex: the runs up to this depth are quiet
  bool armed = false;    // guarded by mutex
  bool quit = false;     // guarded by mutex
  std::thread thread;
};
