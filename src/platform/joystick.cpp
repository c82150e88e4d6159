#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/input.h"
#include "platform/joystick_table.h"

namespace {

constexpr int kNumAxes = 4;  // X, Y, Z, R

struct JoystickCloser {
  void operator()(SDL_Joystick* device) const { SDL_JoystickClose(device); }
};

struct JoystickRecord {
  std::unique_ptr<SDL_Joystick, JoystickCloser> device;
  SDL_JoystickID id = -1;
  // SDL reports every axis as -32768 .. 32767; positions are shifted to 0 .. 65535.
  uint32_t axisMinimum[kNumAxes] = {0, 0, 0, 0};
  uint32_t axisMaximum[kNumAxes] = {65535, 65535, 65535, 65535};
  int numAxes = 0;
  int numButtons = 0;
  float axes[kNumAxes] = {0.0f, 0.0f, 0.0f, 0.0f};
  uint32_t buttons = 0;
};

std::vector<JoystickRecord> joysticks;

// A record that could not be opened fully closes its device when it is dropped.
bool OpenJoystick(int deviceIndex, JoystickRecord& record) {
  record.device.reset(SDL_JoystickOpen(deviceIndex));
  SDL_Joystick* device = record.device.get();
  if (!device) return false;
  record.id = SDL_JoystickInstanceID(device);
  record.numAxes = SDL_JoystickNumAxes(device);
  record.numButtons = SDL_JoystickNumButtons(device);
  return record.id >= 0 && record.numAxes >= 0 && record.numButtons >= 0 &&
         SDL_JoystickGetAttached(device);
}

void PollJoystick(JoystickRecord& joystick) {
  SDL_Joystick* device = joystick.device.get();
  if (!SDL_JoystickGetAttached(device)) return;
  for (int axis = 0; axis < kNumAxes; ++axis) {
    // An axis the device lacks reads as centred.
    const int value = axis < joystick.numAxes ? SDL_JoystickGetAxis(device, axis) : 0;
    const uint32_t position = static_cast<uint32_t>(value + 32768);
    joystick.axes[axis] =
        ScaleJoystickAxis(position, joystick.axisMinimum[axis], joystick.axisMaximum[axis]);
  }
  uint32_t mask = 0;
  for (int button = 0; button < joystick.numButtons && button < 32; ++button) {
    if (SDL_JoystickGetButton(device, button)) mask |= 1u << button;
  }
  joystick.buttons = mask;
}

const JoystickRecord* FindJoystick(int joystick) {
  if (joystick < 0 || joystick >= static_cast<int>(joysticks.size())) return nullptr;
  return &joysticks[joystick];
}

}  // namespace

float ScaleJoystickAxis(uint32_t position, uint32_t minimum, uint32_t maximum) {
  const uint32_t range = maximum - minimum;
  if (range == 0) return 0.0f;
  const double offset = static_cast<double>(position - minimum);
  return static_cast<float>(offset / static_cast<double>(range) * 2.0 - 1.0);
}

void OpenJoysticks() {
  joysticks.clear();
  // A poll reads the devices as they are; SDL would otherwise drop presses and moves that
  // come while the window is not focused.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
  // The table is polled explicitly; joystick events would only crowd the window's queue.
  SDL_JoystickEventState(SDL_IGNORE);
  const int count = SDL_NumJoysticks();
  for (int deviceIndex = 0; deviceIndex < count; ++deviceIndex) {
    JoystickRecord record;
    if (OpenJoystick(deviceIndex, record)) joysticks.push_back(std::move(record));
  }
}

void PollJoysticks() {
  if (joysticks.empty()) return;
  SDL_JoystickUpdate();
  for (JoystickRecord& joystick : joysticks) PollJoystick(joystick);
}

int GetNumJoysticks() { return static_cast<int>(joysticks.size()); }

int GetNumJoystickAxes(int joystick) {
  const JoystickRecord* record = FindJoystick(joystick);
  return record ? record->numAxes : 0;
}

int GetNumJoystickButtons(int joystick) {
  const JoystickRecord* record = FindJoystick(joystick);
  return record ? record->numButtons : 0;
}

float GetJoystickAxis(int joystick, int axis) {
  const JoystickRecord* record = FindJoystick(joystick);
  if (!record || axis < 0 || axis >= kNumAxes) return 0.0f;
  return record->axes[axis];
}

bool IsJoystickButtonPressed(int joystick, int button) {
  const JoystickRecord* record = FindJoystick(joystick);
  if (!record) return false;
  // The mask has 32 bits; button numbers are taken modulo 32.
  return (record->buttons >> (static_cast<unsigned>(button) % 32)) & 1u;
}
