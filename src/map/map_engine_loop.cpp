// The loop of the map engine and its input step, which runs the key and button bindings.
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
  // FIXME: queue the player movement of the input persons, once persons exist.
  return joystickBindings.Step(devices, [this](CScript* script, bool down) {
    return RunBoundScript(script, down ? "Could not execute button down script\n"
                                       : "Could not execute button up script\n");
  });
}

bool CMapEngine::RunKeyScript(int key, bool down) {
  CScript* script = keyBindings.GetScript(key, down);
  if (scripts.IsScriptRunning(script)) {
    return Fail(down ? "Key down script already running!" : "Key up script already running!");
  }
  return RunBoundScript(
      script, down ? "Could not execute key down script\n" : "Could not execute key up script\n");
}

bool CMapEngine::RunBoundScript(CScript* script, const char* failure) {
  std::string error;
  if (!RunScript(script, error)) return Fail(failure + error);
  timing.Resynchronize();
  return true;
}
