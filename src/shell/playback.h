#pragma once
// Input playback: timed input events read from the file that VARDEL_INPUT_PLAYBACK names,
// pushed into SDL's event queue at the pump points so that they take the same road through
// the window procedure as real input.
//
// One event per line, `<stamp> <event> [arguments]`; blank lines and lines starting with "#"
// are ignored. The stamp is `<N>ms` (milliseconds since the engine started) or `<N>f` (frames
// presented so far). Events: keydown KEY_NAME, keyup KEY_NAME, mousemove X Y (screen
// coordinates), mousedown left|middle|right, mouseup left|middle|right, wheel up|down, close.
// A relative file name is taken from the folder the engine was started in.
#include <string>
#include <vector>

enum class PlaybackClock { Milliseconds, Frames };

enum class PlaybackAction { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, Close };

struct PlaybackEvent {
  PlaybackClock clock = PlaybackClock::Milliseconds;
  long long stamp = 0;
  PlaybackAction action = PlaybackAction::Close;
  int key = 0;       // KeyDown, KeyUp: key code
  int x = 0, y = 0;  // MouseMove: screen position
  int button = 0;    // MouseDown, MouseUp: MOUSE_LEFT, MOUSE_MIDDLE or MOUSE_RIGHT
  int wheel = 0;     // Wheel: 1 up, -1 down
  int line = 0;      // line number in the file, from 1
};

struct PlaybackError {
  int line;
  std::string reason;
};

struct PlaybackScript {
  std::vector<PlaybackEvent> events;  // in file order
  std::vector<PlaybackError> errors;  // one per malformed line, which is left out
};

// Lines must be in time order per stamp kind; a line stamped earlier than the line before it
// of the same kind is malformed.
PlaybackScript ParsePlayback(const std::string& text);

// Pushes the events that are due into SDL's queue. The first call reads the file (when the
// variable is set) and reports its malformed lines on standard error; a file that cannot be
// read is a fatal error.
void QueueDuePlaybackEvents();
