/*
 * Turns a text script into SDL events in two stages: ParsePlayback makes checked events and a list
 * of errors out of the text, and QueueDuePlaybackEvents hands the due events to SDL. The first
 * call of the latter loads the file into the shared player, which keeps one queue per clock and a
 * cursor into each. Calls then compare the heads of both queues with the elapsed milliseconds and
 * the presented frame count, and push until neither head is due. The player also carries the Alt
 * state and the last mouse position from one event to the next, so events must be converted in the
 * order they are played.
 */
#include "shell/playback.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "graphics/frame_presenter.h"
#include "host/exits.h"
#include "host/main_window.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/sdl_keymap.h"

namespace {

// Both are taken before main runs: millisecond stamps count from the engine's start, and a
// relative file name is taken from the folder the engine was started in (the engine moves to
// its base directory early).
struct PlaybackOrigin {
  // The steady clock never steps back, so a change of the system time cannot shift the millisecond
  // stamps.
  std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
  std::string path = ResolvePath(std::getenv("VARDEL_INPUT_PLAYBACK"));

  // An unset or empty variable gives an empty path, which StartPlayer takes as no playback.
  // Started in /games, the name "demo.txt" becomes "/games/demo.txt"; if getcwd fails, the bare
  // name is kept and depends on the folder that is current when the file is opened.
  static std::string ResolvePath(const char* name) {
    if (!name || !*name) return "";
    if (name[0] == '/') return name;
    char folder[4096];
    if (!getcwd(folder, sizeof(folder))) return name;
    return std::string(folder) + "/" + name;
  }
};
const PlaybackOrigin origin;

// Parsing.

struct EventSyntax {
  const char* name;
  PlaybackAction action;
  // ParseAction demands exactly this many words after the event name, which is what lets its cases
  // index words[2] and words[3] without a check.
  size_t numArguments;
  const char* usage;
};

// A new event needs a row here and a case in both ParseAction and MakeSdlEvent, which return false
// for an action they have no case for.
constexpr EventSyntax kEventSyntax[] = {
    {"keydown", PlaybackAction::KeyDown, 1, "keydown KEY_NAME"},
    {"keyup", PlaybackAction::KeyUp, 1, "keyup KEY_NAME"},
    {"mousemove", PlaybackAction::MouseMove, 2, "mousemove X Y"},
    {"mousedown", PlaybackAction::MouseDown, 1, "mousedown left|middle|right"},
    {"mouseup", PlaybackAction::MouseUp, 1, "mouseup left|middle|right"},
    {"wheel", PlaybackAction::Wheel, 1, "wheel up|down"},
    {"close", PlaybackAction::Close, 0, "close"},
};

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Digits only, at most 15 of them, so that the value cannot overflow.
bool ParseCount(const std::string& digits, long long& value) {
  if (digits.empty() || digits.size() > 15) return false;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// "250ms" gives the millisecond clock and 250, "30f" the frame clock and 30. The clock is set
// before the digits are checked, so neither output means anything when this returns false.
bool ParseStamp(const std::string& word, PlaybackClock& clock, long long& stamp) {
  if (word.size() > 2 && word.compare(word.size() - 2, 2, "ms") == 0) {
    clock = PlaybackClock::Milliseconds;
    return ParseCount(word.substr(0, word.size() - 2), stamp);
  }
  if (word.size() > 1 && word.back() == 'f') {
    clock = PlaybackClock::Frames;
    return ParseCount(word.substr(0, word.size() - 1), stamp);
  }
  return false;
}

// The sign is cut off first because ParseCount takes digits only; a lone "-" leaves an empty
// string and fails. The limit of 1000000000 on either side of zero keeps the cast within a 32-bit
// int.
bool ParseCoordinate(const std::string& word, int& value) {
  const bool negative = !word.empty() && word[0] == '-';
  long long magnitude = 0;
  if (!ParseCount(negative ? word.substr(1) : word, magnitude) || magnitude > 1000000000) {
    return false;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

int ParseMouseButton(const std::string& word) {
  if (word == "left") return MOUSE_LEFT;
  if (word == "middle") return MOUSE_MIDDLE;
  if (word == "right") return MOUSE_RIGHT;
  return -1;
}

const EventSyntax* FindEventSyntax(const std::string& name) {
  for (const EventSyntax& syntax : kEventSyntax) {
    if (name == syntax.name) return &syntax;
  }
  return nullptr;
}

// Fills the event's action and arguments from words[1] onwards; false with a reason.
bool ParseAction(const std::vector<std::string>& words, PlaybackEvent& event,
                 std::string& reason) {
  const EventSyntax* syntax = FindEventSyntax(words[1]);
  if (!syntax) {
    reason = "unknown event \"" + words[1] + "\"";
    return false;
  }
  // The 2 covers the stamp and the event name: "10f mousemove 5 7" has four words for two
  // arguments.
  if (words.size() != syntax->numArguments + 2) {
    reason = "expected \"<stamp> " + std::string(syntax->usage) + "\"";
    return false;
  }
  event.action = syntax->action;
  switch (event.action) {
    case PlaybackAction::KeyDown:
    case PlaybackAction::KeyUp:
      event.key = KeyFromConstantName(words[2]);
      if (event.key > 0) return true;
      reason = "unknown key name \"" + words[2] + "\"";
      return false;
    case PlaybackAction::MouseMove:
      if (ParseCoordinate(words[2], event.x) && ParseCoordinate(words[3], event.y)) return true;
      reason = "invalid position \"" + words[2] + " " + words[3] + "\"";
      return false;
    case PlaybackAction::MouseDown:
    case PlaybackAction::MouseUp:
      event.button = ParseMouseButton(words[2]);
      if (event.button >= 0) return true;
      reason = "invalid mouse button \"" + words[2] + "\" (left, middle or right)";
      return false;
    case PlaybackAction::Wheel:
      // Zero marks a word that is neither direction, so an accepted wheel event always carries 1
      // or -1.
      event.wheel = words[2] == "up" ? 1 : words[2] == "down" ? -1 : 0;
      if (event.wheel != 0) return true;
      reason = "invalid wheel direction \"" + words[2] + "\" (up or down)";
      return false;
    case PlaybackAction::Close:
      return true;
  }
  return false;
}

bool ParseLine(const std::string& line, PlaybackEvent& event, std::string& reason) {
  const std::vector<std::string> words = SplitWords(line);
  // ParseAction reads words[1] unchecked, so short lines have to be turned away here.
  if (words.size() < 2) {
    reason = "expected \"<stamp> <event> [arguments]\"";
    return false;
  }
  if (!ParseStamp(words[0], event.clock, event.stamp)) {
    reason = "invalid time stamp \"" + words[0] + "\" (<N>ms or <N>f)";
    return false;
  }
  return ParseAction(words, event, reason);
}

// The file is read in binary, so a blank line with a CRLF ending arrives as "\r" and has to count
// as blank too.
bool IsIgnoredLine(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// Playing.

struct Player {
  bool started = false;
  std::vector<PlaybackEvent> events[2];  // by clock, each in file order
  // The first event not yet pushed, by clock; it only moves forward.
  size_t next[2] = {0, 0};
  // Follows the script's own Alt events, not the real keyboard.
  bool altHeld = false;
  int mouseX = 0, mouseY = 0;
};
Player player;

// The same numbering, 0 for milliseconds and 1 for frames, is used by lastStamp in ParsePlayback
// and now in QueueDuePlaybackEvents.
size_t ClockIndex(PlaybackClock clock) { return clock == PlaybackClock::Frames ? 1 : 0; }

void StartPlayer() {
  // Set before the file is touched because FatalError pumps messages once more, which can lead
  // back into QueueDuePlaybackEvents; that call then finds empty queues instead of opening the
  // file again.
  player.started = true;
  if (origin.path.empty()) return;
  std::ifstream file(origin.path, std::ios::binary);
  if (!file) FatalError("Could not read the input playback file '" + origin.path + "'");
  std::ostringstream text;
  text << file.rdbuf();
  const PlaybackScript script = ParsePlayback(text.str());
  // Malformed lines do not stop the playback; the remaining events are still queued.
  for (const PlaybackError& error : script.errors) {
    std::fprintf(stderr, "Input playback: %s, line %d: %s\n", origin.path.c_str(), error.line,
                 error.reason.c_str());
  }
  // ParsePlayback has refused stamps that run backwards, so each queue ends up sorted by stamp and
  // DueEvent needs to look at its head only.
  for (const PlaybackEvent& event : script.events) {
    player.events[ClockIndex(event.clock)].push_back(event);
  }
}

Uint32 MainWindowId() {
  SDL_Window* window = GetMainWindow();
  return window ? SDL_GetWindowID(window) : 0;
}

Uint8 SdlMouseButton(int button) {
  switch (button) {
    case MOUSE_MIDDLE: return SDL_BUTTON_MIDDLE;
    case MOUSE_RIGHT: return SDL_BUTTON_RIGHT;
    default: return SDL_BUTTON_LEFT;
  }
}

bool MakeKeyEvent(const PlaybackEvent& playback, SDL_Event& event) {
  const bool down = playback.action == PlaybackAction::KeyDown;
  const int virtualKey = KeyToVirtualKey(playback.key);
  // Updated before the modifiers are filled in, so the press of Alt itself already carries
  // KMOD_LALT and its release no longer does. A following keydown of F4 then has the modifier that
  // IsAltF4 tests.
  if (virtualKey == kVirtualKeyAlt) player.altHeld = down;
  if (!VirtualKeyToSdlKey(virtualKey, event.key.keysym)) return false;
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.windowID = MainWindowId();
  event.key.keysym.mod = player.altHeld ? KMOD_LALT : KMOD_NONE;
  return true;
}

// A button event at the position of the last playback move.
void MakeMouseButtonEvent(const PlaybackEvent& playback, SDL_Event& event) {
  const bool down = playback.action == PlaybackAction::MouseDown;
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SdlMouseButton(playback.button);
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = player.mouseX;
  event.button.y = player.mouseY;
}

// Mouse events name no window, as their positions are screen coordinates already.
bool MakeSdlEvent(const PlaybackEvent& playback, SDL_Event& event) {
  switch (playback.action) {
    case PlaybackAction::KeyDown:
    case PlaybackAction::KeyUp:
      return MakeKeyEvent(playback, event);
    case PlaybackAction::MouseMove:
      // Kept for later button events, which have no position of their own in the script.
      player.mouseX = playback.x;
      player.mouseY = playback.y;
      event = ScreenMouseMotion(playback.x, playback.y);
      return true;
    case PlaybackAction::MouseDown:
    case PlaybackAction::MouseUp:
      MakeMouseButtonEvent(playback, event);
      return true;
    case PlaybackAction::Wheel:
      event.type = SDL_MOUSEWHEEL;
      event.wheel.y = playback.wheel;
      event.wheel.preciseY = static_cast<float>(playback.wheel);
      // With the normal direction HandleMouseWheel keeps the sign, so "up" arrives as 1.
      event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      return true;
    case PlaybackAction::Close:
      // The same event type that IsCloseRequest looks for, so a scripted close takes the path of
      // the window's close button.
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      event.window.windowID = MainWindowId();
      return true;
  }
  return false;
}

// The next event of a clock when it is due, else null.
const PlaybackEvent* DueEvent(size_t clock, long long now) {
  const std::vector<PlaybackEvent>& events = player.events[clock];
  if (player.next[clock] >= events.size()) return nullptr;
  const PlaybackEvent& event = events[player.next[clock]];
  // A stamp already passed is still due, so a slow frame delays events without dropping them: at
  // 130 ms, events stamped 100 and 120 are pushed in the same call.
  return event.stamp <= now ? &event : nullptr;
}

}  // namespace

PlaybackScript ParsePlayback(const std::string& text) {
  PlaybackScript script;
  long long lastStamp[2] = {0, 0};
  std::istringstream lines(text);
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank and comment lines are skipped, so that reported numbers match the file.
    ++lineNumber;
    if (IsIgnoredLine(line)) continue;
    PlaybackEvent event;
    event.line = lineNumber;
    std::string reason;
    if (!ParseLine(line, event, reason)) {
      script.errors.push_back({lineNumber, reason});
      continue;
    }
    long long& last = lastStamp[ClockIndex(event.clock)];
    // Only accepted lines move the mark. After 100ms, a line at 50ms is refused, and one at 80ms
    // after it is refused as well, since it is still compared with 100. Equal stamps pass.
    if (event.stamp < last) {
      script.errors.push_back(
          {lineNumber, "out of time order: stamped earlier than a line before it"});
      continue;
    }
    last = event.stamp;
    script.events.push_back(event);
  }
  return script;
}

void QueueDuePlaybackEvents() {
  if (!player.started) StartPlayer();
  // Both clocks are read once per call, so an event that falls due during the loop waits for the
  // next call.
  const long long now[2] = {
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                            origin.startTime)
          .count(),
      GetPresentedFrameCount()};
  for (;;) {
    const PlaybackEvent* byTime = DueEvent(0, now[0]);
    const PlaybackEvent* byFrame = DueEvent(1, now[1]);
    if (!byTime && !byFrame) return;
    // Events of both kinds that are due together keep the order of the file.
    const size_t clock = !byFrame || (byTime && byTime->line < byFrame->line) ? 0 : 1;
    const PlaybackEvent& playback = clock == 0 ? *byTime : *byFrame;
    // Advanced before the conversion, so an event that MakeSdlEvent cannot convert is passed over
    // rather than tried forever. The reference stays valid, as the queues do not change after
    // loading.
    ++player.next[clock];
    // Zeroed because the makers fill in only some fields; a mouse button or wheel event thus keeps
    // window ID 0, which names no window.
    SDL_Event event = {};
    if (MakeSdlEvent(playback, event)) SDL_PushEvent(&event);
  }
}
