/*
 * Translates between three ways of naming a key: the key code, the Windows virtual-key number and
 * the KEY_* constant name, and gives the text a key types. One constant table holds all of it;
 * lookups by code index it directly, lookups by name scan it, and lookups by virtual key go
 * through a reverse array built from it on first use. Codes and virtual keys without a match give
 * 0, names without a match give -1.
 */
#include "platform/keys.h"

#include <array>

#include "platform/input.h"

// Row order matters: the row at index i must hold code i + 1, because FindKey computes the index
// from the code and never compares the code field. The last two strings are the text without and
// with shift, both empty for keys that type nothing.
const KeyInfo kKeys[kNumKeyConstants] = {
    {"KEY_ESCAPE", 1, 27, "", ""},
    {"KEY_F1", 2, 112, "", ""},
    {"KEY_F2", 3, 113, "", ""},
    {"KEY_F3", 4, 114, "", ""},
    {"KEY_F4", 5, 115, "", ""},
    {"KEY_F5", 6, 116, "", ""},
    {"KEY_F6", 7, 117, "", ""},
    {"KEY_F7", 8, 118, "", ""},
    {"KEY_F8", 9, 119, "", ""},
    {"KEY_F9", 10, 120, "", ""},
    {"KEY_F10", 11, 121, "", ""},
    {"KEY_F11", 12, 122, "", ""},
    {"KEY_F12", 13, 123, "", ""},
    {"KEY_TILDE", 14, 192, "`", "~"},
    {"KEY_0", 15, 48, "0", ")"},
    {"KEY_1", 16, 49, "1", "!"},
    {"KEY_2", 17, 50, "2", "@"},
    {"KEY_3", 18, 51, "3", "#"},
    {"KEY_4", 19, 52, "4", "$"},
    {"KEY_5", 20, 53, "5", "%"},
    {"KEY_6", 21, 54, "6", "^"},
    {"KEY_7", 22, 55, "7", "&"},
    {"KEY_8", 23, 56, "8", "*"},
    {"KEY_9", 24, 57, "9", "("},
    {"KEY_MINUS", 25, 189, "-", "_"},
    {"KEY_EQUALS", 26, 187, "=", "+"},
    {"KEY_BACKSPACE", 27, 8, "", ""},
    {"KEY_TAB", 28, 9, "", ""},
    {"KEY_A", 29, 65, "a", "A"},
    {"KEY_B", 30, 66, "b", "B"},
    {"KEY_C", 31, 67, "c", "C"},
    {"KEY_D", 32, 68, "d", "D"},
    {"KEY_E", 33, 69, "e", "E"},
    {"KEY_F", 34, 70, "f", "F"},
    {"KEY_G", 35, 71, "g", "G"},
    {"KEY_H", 36, 72, "h", "H"},
    {"KEY_I", 37, 73, "i", "I"},
    {"KEY_J", 38, 74, "j", "J"},
    {"KEY_K", 39, 75, "k", "K"},
    {"KEY_L", 40, 76, "l", "L"},
    {"KEY_M", 41, 77, "m", "M"},
    {"KEY_N", 42, 78, "n", "N"},
    {"KEY_O", 43, 79, "o", "O"},
    {"KEY_P", 44, 80, "p", "P"},
    {"KEY_Q", 45, 81, "q", "Q"},
    {"KEY_R", 46, 82, "r", "R"},
    {"KEY_S", 47, 83, "s", "S"},
    {"KEY_T", 48, 84, "t", "T"},
    {"KEY_U", 49, 85, "u", "U"},
    {"KEY_V", 50, 86, "v", "V"},
    {"KEY_W", 51, 87, "w", "W"},
    {"KEY_X", 52, 88, "x", "X"},
    {"KEY_Y", 53, 89, "y", "Y"},
    {"KEY_Z", 54, 90, "z", "Z"},
    {"KEY_SHIFT", 55, 16, "", ""},
    {"KEY_CAPSLOCK", 56, 20, "", ""},
    {"KEY_NUMLOCK", 57, 144, "", ""},
    {"KEY_SCROLLOCK", 58, 145, "", ""},
    {"KEY_CTRL", 59, 17, "", ""},
    {"KEY_ALT", 60, 18, "", ""},
    {"KEY_SPACE", 61, 32, " ", " "},
    {"KEY_OPENBRACE", 62, 219, "[", "{"},
    {"KEY_CLOSEBRACE", 63, 221, "]", "}"},
    {"KEY_SEMICOLON", 64, 186, ";", ":"},
    {"KEY_APOSTROPHE", 65, 222, "'", "\""},
    {"KEY_COMMA", 66, 188, ",", "<"},
    {"KEY_PERIOD", 67, 190, ".", ">"},
    {"KEY_SLASH", 68, 191, "/", "?"},
    {"KEY_BACKSLASH", 69, 220, "\\", "|"},
    {"KEY_ENTER", 70, 13, "", ""},
    {"KEY_INSERT", 71, 45, "", ""},
    {"KEY_DELETE", 72, 46, "", ""},
    {"KEY_HOME", 73, 36, "", ""},
    {"KEY_END", 74, 35, "", ""},
    {"KEY_PAGEUP", 75, 33, "", ""},
    {"KEY_PAGEDOWN", 76, 34, "", ""},
    {"KEY_UP", 77, 38, "", ""},
    {"KEY_RIGHT", 78, 39, "", ""},
    {"KEY_DOWN", 79, 40, "", ""},
    {"KEY_LEFT", 80, 37, "", ""},
    {"KEY_NUM_0", 81, 96, "0", "0"},
    {"KEY_NUM_1", 82, 97, "1", "1"},
    {"KEY_NUM_2", 83, 98, "2", "2"},
    {"KEY_NUM_3", 84, 99, "3", "3"},
    {"KEY_NUM_4", 85, 100, "4", "4"},
    {"KEY_NUM_5", 86, 101, "5", "5"},
    {"KEY_NUM_6", 87, 102, "6", "6"},
    {"KEY_NUM_7", 88, 103, "7", "7"},
    {"KEY_NUM_8", 89, 104, "8", "8"},
    {"KEY_NUM_9", 90, 105, "9", "9"},
};

namespace {

// Gives null for code 0 and for codes past the table, so callers must test the result. Code 29
// selects index 28, KEY_A.
const KeyInfo* FindKey(int key) {
  if (key < 1 || key > kNumKeyConstants) return nullptr;
  return &kKeys[key - 1];
}

// Virtual key -> key code. Virtual key 0 is no key, so it stays 0 rather than picking up
// one of the codes that have no virtual key.
const std::array<int, kNumKeys>& ReverseTable() {
  // A function-local static is filled once, at the first call; later key events pay only for an
  // array read.
  static const std::array<int, kNumKeys> table = [] {
    // The braces zero every slot, so a virtual key that no row mentions translates to 0, no key.
    std::array<int, kNumKeys> reverse{};
    for (const KeyInfo& info : kKeys) {
      // If two rows shared a virtual key, the later one would win.
      if (info.virtualKey > 0 && info.virtualKey < kNumKeys) reverse[info.virtualKey] = info.code;
    }
    return reverse;
  }();
  return table;
}

// Named keys a player may steer with, besides letters, digits and keypad digits.
constexpr const char* kPlayerKeyNames[] = {
    "KEY_UP",        "KEY_DOWN",       "KEY_LEFT",      "KEY_RIGHT",      "KEY_TILDE",
    "KEY_MINUS",     "KEY_EQUALS",     "KEY_SPACE",     "KEY_OPENBRACE",  "KEY_CLOSEBRACE",
    "KEY_SEMICOLON", "KEY_COMMA",      "KEY_APOSTROPHE", "KEY_PERIOD",    "KEY_SLASH",
    "KEY_BACKSLASH",
};

bool IsLetterOrDigitName(const std::string& name) {
  // The length test comes first, so name[4] exists and longer names such as KEY_F1 are refused.
  if (name.size() != 5 || name.compare(0, 4, "KEY_") != 0) return false;
  const char c = name[4];
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsKeypadDigitName(const std::string& name) {
  // KEY_NUM_7 passes; KEY_NUMLOCK fails on its length.
  return name.size() == 9 && name.compare(0, 8, "KEY_NUM_") == 0 && name[8] >= '0' &&
         name[8] <= '9';
}

bool IsPlayerKeyName(const std::string& name) {
  if (IsLetterOrDigitName(name) || IsKeypadDigitName(name)) return true;
  for (const char* playerKey : kPlayerKeyNames) {
    if (name == playerKey) return true;
  }
  return false;
}

}  // namespace

int KeyToVirtualKey(int key) {
  const KeyInfo* info = FindKey(key);
  return info ? info->virtualKey : 0;
}

// The bounds check keeps the array index valid. Virtual key 65 gives 29.
int VirtualKeyToKey(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= kNumKeys) return 0;
  return ReverseTable()[virtualKey];
}

// An unknown code and a key without text both give an empty string. Code 15 gives "0", or ")" with
// shift.
const char* KeyToString(int key, bool shift) {
  const KeyInfo* info = FindKey(key);
  if (!info) return "";
  return shift ? info->shifted : info->normal;
}

// Stricter than KeyFromConstantName: KEY_A gives 29, but KEY_ENTER gives -1 although the table has
// it.
int ParseKeyName(const std::string& name) {
  return IsPlayerKeyName(name) ? KeyFromConstantName(name) : -1;
}

// The match is exact and case-sensitive.
int KeyFromConstantName(const std::string& name) {
  for (const KeyInfo& info : kKeys) {
    if (name == info.name) return info.code;
  }
  return -1;
}
