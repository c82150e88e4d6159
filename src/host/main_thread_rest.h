#pragma once
// The stretches in which the main thread sleeps on purpose (a frame's wait for its time).
// Helper threads that only serve the main thread while it works, such as the script interrupt
// timer, rest with it instead of waking the process every millisecond for nothing.

// Marks its lifetime as a rest of the main thread; rests do not nest.
class MainThreadRest {
public:
  MainThreadRest();
  ~MainThreadRest();
  MainThreadRest(const MainThreadRest&) = delete;
  MainThreadRest& operator=(const MainThreadRest&) = delete;
};

// For a helper thread: returns at once unless the main thread rests, else when the rest ends.
void WaitWhileMainThreadRests();
