#include "host/message_pump.h"

#include <SDL.h>

namespace {

constexpr int kEventsPerPump = 4;

struct PumpHooks {
  MessageHook message = nullptr;
  BeforePumpHook beforePump = nullptr;
};

PumpHooks hooks;

}  // namespace

void SetMessageHook(MessageHook hook) { hooks.message = hook; }

void SetBeforePumpHook(BeforePumpHook hook) { hooks.beforePump = hook; }

void PumpMessages() {
  if (hooks.beforePump) hooks.beforePump();
  SDL_Event event;
  for (int handled = 0; handled < kEventsPerPump && SDL_PollEvent(&event); ++handled) {
    if (hooks.message) hooks.message(event);
  }
}
