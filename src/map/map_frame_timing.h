#pragma once
// The time of the map engine's loop: the host's milliseconds times the frame rate, so that one
// frame lasts 1000 units at every rate. A frame whose time has already come when its pass
// begins is left undrawn (its update still runs), but never more than 10 in a row; a drawn
// frame that was early waits for its time.
#include <cstdint>

#include "graphics/frame_clock.h"

class MapFrameTiming {
public:
  explicit MapFrameTiming(FrameTimer& timer) : timer(timer) {}

  // The frame rate; 0 stops the clock (the time then reads 0).
  void SetRate(int fps) { rate = fps > 0 ? fps : 0; }
  int GetRate() const { return rate; }
  // Milliseconds x frame rate.
  uint64_t Now() const;
  uint64_t GetNextFrameTime() const { return nextFrameTime; }

  // The loop begins: the next frame is due now and nothing was left undrawn.
  void Start();
  // After a script that took long, the next frame is due now, so that the loop does not leave
  // frames undrawn to catch up.
  void Resynchronize() { nextFrameTime = Now(); }
  // The same, only when the next frame's time has already passed.
  void ResynchronizeIfLate();

  // Called at the start of a pass with frame limiting on: true when this pass's frame goes
  // undrawn, which moves the next frame's time on by one frame.
  bool SkipFrame();
  // After a drawn frame: a pass that began before the frame's time waits for it (sleeping
  // until it, as the frame clock does); the next frame is due one frame later.
  void FinishDrawnFrame();

private:
  FrameTimer& timer;
  int rate = 0;
  uint64_t nextFrameTime = 0;
  uint64_t passStart = 0;
  int undrawnInARow = 0;
};
