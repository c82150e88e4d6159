#pragma once
// The message pump: called at the engine's pump points (script interrupts, flips, input
// reads), it never waits. The shell installs at start-up what the pump calls: a hook that
// queues due input-playback events first, and the window procedure that handles each event,
// and the test that tells a close request (the window's close, Alt+F4, SIGTERM) from other
// events.
#include <SDL_events.h>

using MessageHook = void (*)(const SDL_Event& event);
using BeforePumpHook = void (*)();
using CloseRequestTest = bool (*)(const SDL_Event& event);

// Any may be null: without a message hook the pump drops the events it takes; without a
// close-request test no event is a close request.
void SetMessageHook(MessageHook hook);
void SetBeforePumpHook(BeforePumpHook hook);
void SetCloseRequestTest(CloseRequestTest test);

// Calls the before-pump hook, then hands at most four pending events to the message hook.
void PumpMessages();

// Whether a close request waits among the pending events, once the before-pump hook has
// queued the due playback events and the host's own events (a SIGTERM among them) have been
// gathered. No event is handled or removed, so this may run where the message hook must
// not (while a native runs, whose script callbacks could be re-entered).
bool IsCloseRequestPending();
