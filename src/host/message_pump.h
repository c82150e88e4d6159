#pragma once
// The message pump: called at the engine's pump points (script interrupts, flips, input
// reads), it never waits. The shell installs at start-up what the pump calls: a hook that
// queues due input-playback events first, and the window procedure that handles each event.
#include <SDL_events.h>

using MessageHook = void (*)(const SDL_Event& event);
using BeforePumpHook = void (*)();

// Either may be null: without a message hook the pump drops the events it takes.
void SetMessageHook(MessageHook hook);
void SetBeforePumpHook(BeforePumpHook hook);

// Calls the before-pump hook, then hands at most four pending events to the message hook.
void PumpMessages();
