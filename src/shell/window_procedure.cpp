#include "shell/window_procedure.h"

#include <SDL.h>

#include "graphics/frame_presenter.h"
#include "graphics/video.h"
#include "host/exits.h"
#include "host/message_pump.h"
#include "platform/input.h"
#include "platform/sdl_keymap.h"
#include "shell/playback.h"

namespace {

// Keys pressed while Alt is held are system keys; Alt+F4 closes, the rest are ordinary.
bool IsAltF4(const SDL_Keysym& keysym) {
  return (keysym.mod & KMOD_ALT) && SdlKeyToVirtualKey(keysym) == kVirtualKeyF4;
}

// The events that end the process: SDL's quit (which a SIGTERM becomes), the window's close
// request and Alt+F4.
bool IsCloseRequest(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
      return IsAltF4(event.key.keysym);
    default:
      return false;
  }
}

void HandleKeyDown(const SDL_Keysym& keysym) {
  const int virtualKey = SdlKeyToVirtualKey(keysym);
  if (virtualKey == 0) return;
  switch (virtualKey) {
    case kVirtualKeyF10:
      if (!ToggleFullScreen()) CloseAndExit();
      break;
    case kVirtualKeyF11:
      ToggleFrameRateDisplay();
      break;
    case kVirtualKeyF12:
      RequestCapture();
      break;
    default:
      OnKeyDown(virtualKey);
  }
}

void HandleKeyUp(const SDL_Keysym& keysym) {
  const int virtualKey = SdlKeyToVirtualKey(keysym);
  if (virtualKey == 0 || virtualKey == kVirtualKeyF11 || virtualKey == kVirtualKeyF12) return;
  OnKeyUp(virtualKey);
}

// MOUSE_LEFT, MOUSE_MIDDLE, MOUSE_RIGHT; -1 for the extra buttons.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MOUSE_LEFT;
    case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    default: return -1;
  }
}

void HandleMouseButton(const SDL_MouseButtonEvent& event) {
  const int button = MouseButtonIndex(event.button);
  if (button < 0) return;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    // Holding the capture keeps positions coming while the mouse leaves the window.
    SDL_CaptureMouse(SDL_TRUE);
    OnMouseButtonDown(button);
  } else {
    OnMouseButtonUp(button);
    SDL_CaptureMouse(SDL_FALSE);
  }
}

void HandleMouseWheel(const SDL_MouseWheelEvent& event) {
  const int delta = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  // Sideways scrolling has no vertical motion and is not a wheel notification.
  if (delta != 0) OnMouseWheel(delta);
}

void HandleWindowEvent(const SDL_Event& event) {
  if (IsExitUnderway()) return;
  if (IsCloseRequest(event)) CloseAndExit();
  switch (event.type) {
    case SDL_KEYDOWN:
      HandleKeyDown(event.key.keysym);
      break;
    case SDL_KEYUP:
      HandleKeyUp(event.key.keysym);
      break;
    case SDL_MOUSEMOTION:
      // The driver's logical render size makes SDL report positions in screen coordinates.
      SDL_ShowCursor(SDL_DISABLE);
      OnMouseMove(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event.button);
      break;
    case SDL_MOUSEWHEEL:
      HandleMouseWheel(event.wheel);
      break;
    default:
      break;
  }
}

}  // namespace

void InstallWindowProcedure() {
  SetBeforePumpHook(QueueDuePlaybackEvents);
  SetMessageHook(HandleWindowEvent);
  SetCloseRequestTest(IsCloseRequest);
}
