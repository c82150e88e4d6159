#pragma once
// The key table: key codes, their constant names, Windows virtual keys and characters.
#include <string>

struct KeyInfo {
  const char* name;     // "KEY_ESCAPE"
  int code;             // 1 .. 90
  int virtualKey;       // Windows numbering
  const char* normal;   // keyToString, unshifted
  const char* shifted;  // keyToString, shifted
};

// The 90 key constants in code order (kKeys[i].code == i + 1).
constexpr int kNumKeyConstants = 90;
extern const KeyInfo kKeys[kNumKeyConstants];

int KeyToVirtualKey(int key);         // 0 for unknown codes
int VirtualKeyToKey(int virtualKey);  // 0 for unmapped virtual keys
const char* KeyToString(int key, bool shift);
// Player key names of "engine.ini": letters, digits, keypad digits, arrows, punctuation.
int ParseKeyName(const std::string& name);
// Any KEY_* constant name; -1 when unknown (used by input playback).
int KeyFromConstantName(const std::string& name);
