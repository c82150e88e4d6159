// The loop of the map engine and its input step.
#include "map/map_devices.h"
#include "map/map_engine.h"

namespace {

constexpr int kKeyEscape = 1;  // KEY_ESCAPE
constexpr int kKeyF1 = 2;      // KEY_F1

}  // namespace

bool CMapEngine::RunLoop() {
  timing.Start();
  while (!exitRequested) {
    if (!frameLimiting) {
      if (!Render()) return false;
      devices.PresentFrame();
    } else if (!timing.SkipFrame()) {
      if (!Render()) return false;
      devices.PresentFrame();
      timing.FinishDrawnFrame();
    }
    if (!Update(true) || !InputStep()) return false;
  }
  exitRequested = false;
  timing.SetRate(0);
  return true;
}

// Keys are compared with the states of the previous input step, so a key whose change the
// window handled anywhere in between (a script's pump, a presented frame) still counts.
bool CMapEngine::InputStep() {
  const KeySnapshot previous = keys;
  keys = devices.UpdateInput();
  devices.ClearEvents();
  for (int key = 0; key < kNumKeys; ++key) {
    const bool down = keys.IsPressed(key);
    if (down == previous.IsPressed(key)) continue;
    if (keyBindings.IsBound(key)) {
      if (!RunKeyScript(key, down)) return false;
    } else if (down && key == kKeyEscape) {
      exitRequested = true;
    } else if (down && key == kKeyF1) {
      frameLimiting = !frameLimiting;
      timing.Resynchronize();
    }
  }
  // FIXME: queue the player movement of the input persons and run the joystick button
  // bindings, once persons and joystick bindings exist.
  return true;
}

bool CMapEngine::RunKeyScript(int key, bool down) {
  CScript* script = down ? keyBindings.GetDownScript(key) : keyBindings.GetUpScript(key);
  if (scripts.IsScriptRunning(script)) {
    return Fail(down ? "Key down script already running!" : "Key up script already running!");
  }
  std::string error;
  if (!RunScript(script, error)) {
    return Fail(
        (down ? "Could not execute key down script\n" : "Could not execute key up script\n") +
        error);
  }
  timing.Resynchronize();
  return true;
}
