/*
 * Pins the key table to literal values: constant names to codes, codes to virtual keys and back,
 * the text a key types, and the mapping between virtual keys and SDL keys. Most tests loop over a
 * table of expected rows and name the row in the failure output. Two of them walk kKeys itself, to
 * check its numbering and that each entry survives the trip through SDL. The tests share no state,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keys.h"
#include "platform/sdl_keymap.h"

namespace {

TEST(KeyTable, CodesRunInOrderWithUniqueNamesAndVirtualKeys) {
  std::set<std::string> names;
  std::set<int> virtualKeys;
  for (int i = 0; i < kNumKeyConstants; ++i) {
    // Codes start at 1, so the entry at index 0 has code 1 and the one at index 89 has code 90.
    // That leaves 0 free to mean no key.
    EXPECT_EQ(kKeys[i].code, i + 1) << kKeys[i].name;
    names.insert(kKeys[i].name);
    virtualKeys.insert(kKeys[i].virtualKey);
  }
  // A set drops duplicates: if two of the 90 entries shared a name or a virtual key, the matching
  // set would hold 89.
  EXPECT_EQ(names.size(), 90u);
  EXPECT_EQ(virtualKeys.size(), 90u);
}

// One expected row of the table; the same three values serve the lookups in both directions.
struct KeyCase {
  const char* name;
  int code;
  int virtualKey;
};

// Both ends of every range and every single key.
const KeyCase kKeyCases[] = {
    {"KEY_ESCAPE", 1, 27},      {"KEY_F1", 2, 112},          {"KEY_F12", 13, 123},
    {"KEY_TILDE", 14, 192},     {"KEY_0", 15, 48},           {"KEY_9", 24, 57},
    {"KEY_MINUS", 25, 189},     {"KEY_EQUALS", 26, 187},     {"KEY_BACKSPACE", 27, 8},
    {"KEY_TAB", 28, 9},         {"KEY_A", 29, 65},           {"KEY_Z", 54, 90},
    {"KEY_SHIFT", 55, 16},      {"KEY_CAPSLOCK", 56, 20},    {"KEY_NUMLOCK", 57, 144},
    {"KEY_SCROLLOCK", 58, 145}, {"KEY_CTRL", 59, 17},        {"KEY_ALT", 60, 18},
    {"KEY_SPACE", 61, 32},      {"KEY_OPENBRACE", 62, 219},  {"KEY_CLOSEBRACE", 63, 221},
    {"KEY_SEMICOLON", 64, 186}, {"KEY_APOSTROPHE", 65, 222}, {"KEY_COMMA", 66, 188},
    {"KEY_PERIOD", 67, 190},    {"KEY_SLASH", 68, 191},      {"KEY_BACKSLASH", 69, 220},
    {"KEY_ENTER", 70, 13},      {"KEY_INSERT", 71, 45},      {"KEY_DELETE", 72, 46},
    {"KEY_HOME", 73, 36},       {"KEY_END", 74, 35},         {"KEY_PAGEUP", 75, 33},
    {"KEY_PAGEDOWN", 76, 34},   {"KEY_UP", 77, 38},          {"KEY_RIGHT", 78, 39},
    {"KEY_DOWN", 79, 40},       {"KEY_LEFT", 80, 37},        {"KEY_NUM_0", 81, 96},
    {"KEY_NUM_9", 90, 105},
};

// A row closes a loop: "KEY_A" gives 29, 29 gives 65, and 65 gives 29 again.
TEST(KeyTable, NamesCodesAndVirtualKeysBothWays) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyFromConstantName(c.name), c.code);
    EXPECT_EQ(KeyToVirtualKey(c.code), c.virtualKey);
    EXPECT_EQ(VirtualKeyToKey(c.virtualKey), c.code);
  }
}

// The lookups by number answer 0 for no match, while the lookup by name answers -1. As a code, 91
// is the first value past the last key, 90.
TEST(KeyTable, UnknownCodesAndVirtualKeys) {
  for (int code : {-1, 0, 91, 255, 256}) EXPECT_EQ(KeyToVirtualKey(code), 0) << code;
  // 0 is no key; 106 (keypad *) and 91 (Windows key) have no key code; the rest are outside.
  for (int virtualKey : {-1, 0, 91, 106, 255, 256, 1000}) {
    EXPECT_EQ(VirtualKeyToKey(virtualKey), 0) << virtualKey;
  }
  EXPECT_EQ(KeyFromConstantName("KEY_NONE"), -1);
  // Names are compared with case: "KEY_A" is 29, but "key_a" is unknown.
  EXPECT_EQ(KeyFromConstantName("key_a"), -1);
}

// The text a key types without and with Shift; "" stands for a key that types nothing.
struct StringCase {
  const char* name;
  const char* normal;
  const char* shifted;
};

// The shifted digits and symbols are those of a US keyboard. The keypad digits and the space give
// the same text with and without Shift.
const StringCase kStringCases[] = {
    {"KEY_ESCAPE", "", ""},      {"KEY_F5", "", ""},          {"KEY_TILDE", "`", "~"},
    {"KEY_0", "0", ")"},         {"KEY_1", "1", "!"},         {"KEY_2", "2", "@"},
    {"KEY_3", "3", "#"},         {"KEY_4", "4", "$"},         {"KEY_5", "5", "%"},
    {"KEY_6", "6", "^"},         {"KEY_7", "7", "&"},         {"KEY_8", "8", "*"},
    {"KEY_9", "9", "("},         {"KEY_MINUS", "-", "_"},     {"KEY_EQUALS", "=", "+"},
    {"KEY_BACKSPACE", "", ""},   {"KEY_TAB", "", ""},         {"KEY_A", "a", "A"},
    {"KEY_M", "m", "M"},         {"KEY_Z", "z", "Z"},         {"KEY_SHIFT", "", ""},
    {"KEY_SPACE", " ", " "},     {"KEY_OPENBRACE", "[", "{"}, {"KEY_CLOSEBRACE", "]", "}"},
    {"KEY_SEMICOLON", ";", ":"}, {"KEY_APOSTROPHE", "'", "\""}, {"KEY_COMMA", ",", "<"},
    {"KEY_PERIOD", ".", ">"},    {"KEY_SLASH", "/", "?"},     {"KEY_BACKSLASH", "\\", "|"},
    {"KEY_ENTER", "", ""},       {"KEY_LEFT", "", ""},        {"KEY_NUM_0", "0", "0"},
    {"KEY_NUM_8", "8", "8"},     {"KEY_NUM_9", "9", "9"},
};

// EXPECT_STREQ compares characters and treats a null pointer as different from "", so a key
// without text and a code outside the table must both give an empty string, not null.
TEST(KeyTable, KeyToString) {
  for (const StringCase& c : kStringCases) {
    SCOPED_TRACE(c.name);
    const int code = KeyFromConstantName(c.name);
    EXPECT_STREQ(KeyToString(code, false), c.normal);
    EXPECT_STREQ(KeyToString(code, true), c.shifted);
  }
  for (int code : {0, 91, 255, -3}) EXPECT_STREQ(KeyToString(code, true), "") << code;
}

// A code of -1 marks a name that must be refused.
struct ParseCase {
  const char* name;
  int code;
};

const ParseCase kParseCases[] = {
    {"KEY_A", 29},           {"KEY_Z", 54},         {"KEY_0", 15},          {"KEY_9", 24},
    {"KEY_NUM_0", 81},       {"KEY_NUM_9", 90},     {"KEY_UP", 77},         {"KEY_DOWN", 79},
    {"KEY_LEFT", 80},        {"KEY_RIGHT", 78},     {"KEY_TILDE", 14},      {"KEY_MINUS", 25},
    {"KEY_EQUALS", 26},      {"KEY_SPACE", 61},     {"KEY_OPENBRACE", 62},  {"KEY_CLOSEBRACE", 63},
    {"KEY_SEMICOLON", 64},   {"KEY_COMMA", 66},     {"KEY_APOSTROPHE", 65}, {"KEY_PERIOD", 67},
    {"KEY_SLASH", 68},       {"KEY_BACKSLASH", 69},
    // Case matters, and function keys, modifiers and the other named keys are not accepted.
    {"KEY_a", -1},           {"key_A", -1},         {"KEY_F1", -1},         {"KEY_F12", -1},
    {"KEY_ESCAPE", -1},      {"KEY_ENTER", -1},     {"KEY_SHIFT", -1},      {"KEY_CTRL", -1},
    {"KEY_ALT", -1},         {"KEY_TAB", -1},       {"KEY_BACKSPACE", -1},  {"KEY_CAPSLOCK", -1},
    {"KEY_HOME", -1},        {"KEY_PAGEUP", -1},    {"KEY_INSERT", -1},     {"KEY_NUM_", -1},
    {"KEY_NUM_10", -1},      {"KEY_AA", -1},        {"KEY_", -1},           {"", -1},
    {" KEY_A", -1},          {"KEY_A ", -1},        {"KEY_!", -1},
};

// ParseKeyName accepts fewer names than KeyFromConstantName: "KEY_F1" is 2 there and -1 here. The
// match covers the whole name, so a blank at either end or an extra digit, as in "KEY_NUM_10", is
// refused.
TEST(ParseKeyName, AcceptsExactlyThePlayerKeys) {
  for (const ParseCase& c : kParseCases) EXPECT_EQ(ParseKeyName(c.name), c.code) << c.name;
}

// Playback sends every key as an SDL key that the window procedure maps back to it.
TEST(SdlKeyMap, EveryKeyConstantRoundTrips) {
  for (const KeyInfo& key : kKeys) {
    SDL_Keysym keysym{};
    // An assertion, because comparing a keysym that was not filled in would say nothing about the
    // way back.
    ASSERT_TRUE(VirtualKeyToSdlKey(key.virtualKey, keysym)) << key.name;
    EXPECT_EQ(SdlKeyToVirtualKey(keysym), key.virtualKey) << key.name;
  }
  SDL_Keysym keysym{};
  // Virtual key 0 means no key, so there is no SDL key to send for it.
  EXPECT_FALSE(VirtualKeyToSdlKey(0, keysym));
}

// In SDL the scancode is the key's physical position and the keycode is the symbol the active
// layout puts there.
struct LayoutCase {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  int virtualKey;
};

// Where the two codes disagree, the result shows which one wins. Position Q with symbol "a" gives
// 65, so the symbol decides; position 1 with "&" gives 49, so on the digit row the position
// decides.
const LayoutCase kLayoutCases[] = {
    {"letters follow the layout", SDL_SCANCODE_Q, SDLK_a, 65},
    {"the digit row gives digits", SDL_SCANCODE_1, SDLK_AMPERSAND, 49},
    {"the digit row gives digits (accented)", SDL_SCANCODE_2, 0xE9, 50},
    {"punctuation follows the layout", SDL_SCANCODE_M, SDLK_COMMA, 188},
    {"unknown symbols keep their position", SDL_SCANCODE_SEMICOLON, 0xF6, 186},
    {"both Shift keys are Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 16},
    {"both Alt keys are Alt", SDL_SCANCODE_RALT, SDLK_RALT, 18},
    {"the keypad Enter is Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
    {"keypad digits", SDL_SCANCODE_KP_7, SDLK_KP_7, 103},
    {"keys without a virtual key", SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, 0},
};

TEST(SdlKeyMap, LayoutRules) {
  for (const LayoutCase& c : kLayoutCases) {
    SDL_Keysym keysym{};
    keysym.scancode = c.scancode;
    keysym.sym = c.keycode;
    EXPECT_EQ(SdlKeyToVirtualKey(keysym), c.virtualKey) << c.what;
  }
}

}  // namespace
