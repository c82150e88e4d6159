#include "shell/window.h"

#include <SDL.h>

#include <cstdio>

#include "graphics/video.h"
#include "platform/input.h"
#include "shell/version.h"
#include "shell/window_internal.h"

namespace {

// The video driver sizes the window to the screen mode later.
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;

SDL_Window* mainWindow = nullptr;

}  // namespace

bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  if (!driver) return true;
  return SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

SDL_Event ScreenMouseMotion(int x, int y) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL has no window classes; starting its video subsystem is the step that stands for it.
bool RegisterWindowClass() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
  return false;
}

void UnregisterWindowClass() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool CreateMainWindow() {
  const std::string title = std::string("Vardel ") + kEngineVersion;
  mainWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, 0, kInitialWidth,
                                kInitialHeight, SDL_WINDOW_SHOWN);
  if (!mainWindow) {
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    return false;
  }
  // Scripts build text from key codes; text input events would only fill the queue.
  SDL_StopTextInput();
  return true;
}

void DestroyMainWindow() {
  if (!mainWindow) return;
  SDL_DestroyWindow(mainWindow);
  mainWindow = nullptr;
}

SDL_Window* GetMainWindow() { return mainWindow; }

void SetWindowTitle(const std::string& title) {
  if (mainWindow) SDL_SetWindowTitle(mainWindow, title.c_str());
}

void ShowMessageBox(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  if (HasDisplay()) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Vardel", message.c_str(), mainWindow);
  }
}

// The move reaches the input layer as an ordinary mouse-move event. Screen coordinates become
// window coordinates through the window's scale. Without a display there is no pointer to
// move, so the move is queued as the pointer would have reported it.
void SetMousePosition(int x, int y) {
  const int screenWidth = GetScreenWidth();
  const int screenHeight = GetScreenHeight();
  if (!mainWindow || screenWidth <= 0 || screenHeight <= 0) return;
  if (!HasDisplay()) {
    SDL_Event motion = ScreenMouseMotion(x, y);
    SDL_PushEvent(&motion);
    return;
  }
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(mainWindow, &windowWidth, &windowHeight);
  const long long windowX = static_cast<long long>(x) * windowWidth / screenWidth;
  const long long windowY = static_cast<long long>(y) * windowHeight / screenHeight;
  SDL_WarpMouseInWindow(mainWindow, static_cast<int>(windowX), static_cast<int>(windowY));
}
