#pragma once
// RunContext: what one run of a game offers its natives, who reach it as `call.run`. The
// shell's CGameEngine::Run builds it: the engine services by concern, the frame clock, the
// map engine of the run, and the hooks through which a higher layer takes part in the
// script layer's reports and stops. The services of higher layers are only named here; the
// layers that use them include their headers.
#include <functional>
#include <string>

class IScriptLoader;
class ICompiledScripts;
class IGameServices;
class ILogServices;
class IFileServices;
class IFolderListings;
class IImageServices;  // graphics/image_services.h
class FrameClock;      // graphics/frame_clock.h
class CMapEngine;      // the map engine
class IInputBindings;  // platform/script/input_bindings.h

// The shell fills in every service; a test fills in those its natives use.
struct RunContext {
  IScriptLoader* scripts = nullptr;
  ICompiledScripts* compiledScripts = nullptr;
  IGameServices* games = nullptr;
  ILogServices* logs = nullptr;
  IFileServices* files = nullptr;
  IFolderListings* folders = nullptr;
  IImageServices* images = nullptr;
  FrameClock* frameClock = nullptr;
  CMapEngine* mapEngine = nullptr;  // null until the map engine runs
  // The key and button bindings of the Input natives, which the map engine keeps; null in a
  // run without a map engine, where binding fails.
  IInputBindings* inputBindings = nullptr;

  // Gives the text that ReportFailure adds after its own line (the map engine's last error).
  std::function<std::string()> extraErrorText;
  // Called when Vardel.exit, restart or executeGame ends the run, so that a running map
  // engine stops as well.
  std::function<void()> stopRequest;

  std::string ExtraErrorText() const { return extraErrorText ? extraErrorText() : ""; }
  void RequestStop() const {
    if (stopRequest) stopRequest();
  }
};
