/*
 * Takes events from SDL's queue in small batches and passes them to an installed hook, or only
 * looks through the queue for a close request. Both paths run the before-pump hook first, so
 * events it queues can be seen in the same call.
 */
#include "host/message_pump.h"

#include <SDL.h>

namespace {

constexpr int kEventsPerPump = 4;

struct PumpHooks {
  MessageHook message = nullptr;
  BeforePumpHook beforePump = nullptr;
  CloseRequestTest closeRequest = nullptr;
};

PumpHooks hooks;

// An event filter that keeps every event and notes whether one of them is a close request.
int NoteCloseRequest(void* found, SDL_Event* event) {
  if (hooks.closeRequest(*event)) *static_cast<bool*>(found) = true;
  return 1;
}

}  // namespace

void SetMessageHook(MessageHook hook) { hooks.message = hook; }

void SetBeforePumpHook(BeforePumpHook hook) { hooks.beforePump = hook; }

void SetCloseRequestTest(CloseRequestTest test) { hooks.closeRequest = test; }

void PumpMessages() {
  if (hooks.beforePump) hooks.beforePump();
  SDL_Event event;
  // The count is tested before polling, so a fifth event stays queued instead of being taken and
  // lost.
  for (int handled = 0; handled < kEventsPerPump && SDL_PollEvent(&event); ++handled) {
    if (hooks.message) hooks.message(event);
  }
}

bool IsCloseRequestPending() {
  if (!hooks.closeRequest) return false;
  if (hooks.beforePump) hooks.beforePump();
  SDL_PumpEvents();
  bool found = false;
  SDL_FilterEvents(NoteCloseRequest, &found);
  return found;
}
