/*
 * Paces the map loop by comparing the scaled clock with the time the next frame is due. SkipFrame
 * opens a pass and notes its start, which FinishDrawnFrame needs to decide whether to wait.
 */
#include "map/map_frame_timing.h"

namespace {

constexpr uint64_t kFrameUnits = 1000;
constexpr int kMaxUndrawnFrames = 10;

}  // namespace

uint64_t MapFrameTiming::Now() const {
  const long long milliseconds = timer.NowMilliseconds();
  return milliseconds > 0 ? uint64_t(milliseconds) * uint64_t(rate) : 0;
}

void MapFrameTiming::Start() {
  nextFrameTime = Now();
  undrawnInARow = 0;
}

void MapFrameTiming::ResynchronizeIfLate() {
  const uint64_t now = Now();
  if (now > nextFrameTime) nextFrameTime = now;
}

bool MapFrameTiming::SkipFrame() {
  passStart = Now();
  // After 10 undrawn frames the next is drawn even when late, so a slow machine still shows
  // movement.
  if (passStart >= nextFrameTime && undrawnInARow < kMaxUndrawnFrames) {
    ++undrawnInARow;
    nextFrameTime += kFrameUnits;
    return true;
  }
  undrawnInARow = 0;
  return false;
}

void MapFrameTiming::FinishDrawnFrame() {
  if (passStart < nextFrameTime && rate > 0) {
    WaitForFrameTime(timer, static_cast<long long>(nextFrameTime), rate);
  }
  nextFrameTime += kFrameUnits;
}
