/*
 * Owns the SDL window and keeps the size of the logical screen next to it, both in one object that
 * the free functions share. RegisterWindowClass has to succeed before CreateMainWindow, and
 * DestroyMainWindow belongs before UnregisterWindowClass, since a window needs the video
 * subsystem. The screen size is stored apart from the window: setting it resizes nothing, and
 * destroying the window leaves it as it was.
 */
#include "host/main_window.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "host/version.h"

namespace {

// The video driver sizes the window to the screen mode later.
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;

struct WindowDestroyer {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// The process's window and the screen mode it shows.
struct MainWindow {
  std::unique_ptr<SDL_Window, WindowDestroyer> window;
  int screenWidth = 0;
  int screenHeight = 0;
};

MainWindow& TheWindow() {
  static MainWindow mainWindow;
  return mainWindow;
}

}  // namespace

bool RegisterWindowClass() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
  return false;
}

void UnregisterWindowClass() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool CreateMainWindow() {
  const std::string title = std::string("Vardel ") + kEngineVersion;
  // The new window is created first, then reset destroys a previous one; on failure it holds null,
  // which GetMainWindow passes on.
  TheWindow().window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, 0,
                                            kInitialWidth, kInitialHeight, SDL_WINDOW_SHOWN));
  if (!TheWindow().window) {
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    return false;
  }
  // Scripts build text from key codes; text input events would only fill the queue.
  SDL_StopTextInput();
  return true;
}

void DestroyMainWindow() { TheWindow().window.reset(); }

SDL_Window* GetMainWindow() { return TheWindow().window.get(); }

void SetWindowTitle(const std::string& title) {
  if (SDL_Window* window = GetMainWindow()) SDL_SetWindowTitle(window, title.c_str());
}

void SetScreenSize(int width, int height) {
  TheWindow().screenWidth = width;
  TheWindow().screenHeight = height;
}

int GetScreenWidth() { return TheWindow().screenWidth; }

int GetScreenHeight() { return TheWindow().screenHeight; }

bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL names no current driver until its video subsystem runs, so before that the environment
  // variable decides; with neither, a display is assumed.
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
