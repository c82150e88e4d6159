#pragma once
// KeySnapshot: the 256 key states at one moment. A snapshot is a value, so every consumer
// keeps its own previous one to see what was pressed or released since.
#include <algorithm>
#include <array>

// Key codes 1 to 90 are the KEY_* constants; 0 is no key.
constexpr int kNumKeys = 256;

class KeySnapshot {
public:
  // False for codes outside 0 .. 255.
  bool IsPressed(int key) const { return IsKeyCode(key) && pressed[key]; }
  bool AreAllUp() const {
    return std::none_of(pressed.begin(), pressed.end(), [](bool down) { return down; });
  }
  void Set(int key, bool down) {
    if (IsKeyCode(key)) pressed[key] = down;
  }

private:
  static bool IsKeyCode(int key) { return key >= 0 && key < kNumKeys; }
  std::array<bool, kNumKeys> pressed{};
};
