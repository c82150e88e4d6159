/*
 * Translates between SDL key events and virtual-key numbers through one table of number, scancode
 * and symbol, built on first use and shared by both directions. SdlKeyToVirtualKey tries fixed
 * rules for letters and the digit row, then searches the table by symbol and last by scancode.
 * VirtualKeyToSdlKey takes the first row with the number, so row order decides which SDL key
 * stands for a shared one.
 */
#include "platform/sdl_keymap.h"

#include <vector>

namespace {

struct KeyMapping {
  int virtualKey;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
};

// Adds `count` rows whose three numbers rise together, so it fits only runs that are consecutive
// in all three numberings. With 49, 9 and the key 1, i = 8 gives 57 and the key 9.
void AddRange(std::vector<KeyMapping>& map, int firstVirtualKey, int count,
              SDL_Scancode firstScancode, SDL_Keycode firstKeycode) {
  for (int i = 0; i < count; ++i) {
    map.push_back({firstVirtualKey + i, static_cast<SDL_Scancode>(firstScancode + i),
                   firstKeycode + i});
  }
}

// Where several SDL keys share a virtual key (both Shift keys, both Enter keys), the first
// row is the one playback sends.
std::vector<KeyMapping> BuildKeyMap() {
  std::vector<KeyMapping> map = {
      {8, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
      {9, SDL_SCANCODE_TAB, SDLK_TAB},
      {12, SDL_SCANCODE_CLEAR, SDLK_CLEAR},
      {13, SDL_SCANCODE_RETURN, SDLK_RETURN},
      {13, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
      {16, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
      {16, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},
      {17, SDL_SCANCODE_LCTRL, SDLK_LCTRL},
      {17, SDL_SCANCODE_RCTRL, SDLK_RCTRL},
      {kVirtualKeyAlt, SDL_SCANCODE_LALT, SDLK_LALT},
      {kVirtualKeyAlt, SDL_SCANCODE_RALT, SDLK_RALT},
      {19, SDL_SCANCODE_PAUSE, SDLK_PAUSE},
      {20, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK},
      {27, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
      {32, SDL_SCANCODE_SPACE, SDLK_SPACE},
      {33, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
      {34, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
      {35, SDL_SCANCODE_END, SDLK_END},
      {36, SDL_SCANCODE_HOME, SDLK_HOME},
      {37, SDL_SCANCODE_LEFT, SDLK_LEFT},
      {38, SDL_SCANCODE_UP, SDLK_UP},
      {39, SDL_SCANCODE_RIGHT, SDLK_RIGHT},
      {40, SDL_SCANCODE_DOWN, SDLK_DOWN},
      {44, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN},
      {45, SDL_SCANCODE_INSERT, SDLK_INSERT},
      {46, SDL_SCANCODE_DELETE, SDLK_DELETE},
      {48, SDL_SCANCODE_0, SDLK_0},
      {91, SDL_SCANCODE_LGUI, SDLK_LGUI},
      {92, SDL_SCANCODE_RGUI, SDLK_RGUI},
      {93, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION},
      {96, SDL_SCANCODE_KP_0, SDLK_KP_0},
      {106, SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY},
      {107, SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS},
      {109, SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS},
      {110, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD},
      {111, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE},
      {144, SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR},
      {145, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK},
      {186, SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON},
      {187, SDL_SCANCODE_EQUALS, SDLK_EQUALS},
      {188, SDL_SCANCODE_COMMA, SDLK_COMMA},
      {189, SDL_SCANCODE_MINUS, SDLK_MINUS},
      {190, SDL_SCANCODE_PERIOD, SDLK_PERIOD},
      {191, SDL_SCANCODE_SLASH, SDLK_SLASH},
      {192, SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE},
      {219, SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET},
      {220, SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH},
      {221, SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET},
      {222, SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE},
      {226, SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS},
  };
  // The zeros have their own rows above because SDL's scancodes place 0 after 9, on the digit row
  // and the keypad alike, while virtual keys 48 and 96 come before the ones.
  AddRange(map, 49, 9, SDL_SCANCODE_1, SDLK_1);           // 1 .. 9
  AddRange(map, 65, 26, SDL_SCANCODE_A, SDLK_a);          // A .. Z
  AddRange(map, 97, 9, SDL_SCANCODE_KP_1, SDLK_KP_1);     // keypad 1 .. 9
  AddRange(map, 112, 12, SDL_SCANCODE_F1, SDLK_F1);       // F1 .. F12
  // The virtual keys run on from F12 at 123 to F13 at 124, but SDL's scancodes jump there, so F1
  // to F24 cannot be one range.
  AddRange(map, 124, 12, SDL_SCANCODE_F13, SDLK_F13);     // F13 .. F24
  return map;
}

const std::vector<KeyMapping>& KeyMap() {
  static const std::vector<KeyMapping> map = BuildKeyMap();
  return map;
}

}  // namespace

int SdlKeyToVirtualKey(const SDL_Keysym& keysym) {
  constexpr int kVirtualKeyA = 65;
  constexpr int kVirtualKey1 = 49;
  constexpr int kVirtualKey0 = 48;
  // Taken by symbol: the key that types A on a French layout sits at SDL's Q position and still
  // gives 65.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return kVirtualKeyA + (keysym.sym - SDLK_a);
  // The digit row is tested before the symbol search: the French 6 key has the symbol '-', which
  // the table would turn into 189 instead of 49 + 5 = 54.
  if (keysym.scancode == SDL_SCANCODE_0) return kVirtualKey0;
  if (keysym.scancode >= SDL_SCANCODE_1 && keysym.scancode <= SDL_SCANCODE_9) {
    return kVirtualKey1 + (keysym.scancode - SDL_SCANCODE_1);
  }
  for (const KeyMapping& mapping : KeyMap()) {
    if (mapping.keycode == keysym.sym) return mapping.virtualKey;
  }
  // Reached by symbols the table lacks, such as the German ö, whose position is
  // SDL_SCANCODE_SEMICOLON and so gives 186.
  for (const KeyMapping& mapping : KeyMap()) {
    if (mapping.scancode == keysym.scancode) return mapping.virtualKey;
  }
  return 0;
}

bool VirtualKeyToSdlKey(int virtualKey, SDL_Keysym& keysym) {
  for (const KeyMapping& mapping : KeyMap()) {
    if (mapping.virtualKey == virtualKey) {
      keysym.scancode = mapping.scancode;
      keysym.sym = mapping.keycode;
      keysym.mod = KMOD_NONE;
      keysym.unused = 0;
      return true;
    }
  }
  // `keysym` is left unwritten in this case.
  return false;
}
