#pragma once
// CMapEngine runs a map: MapEngine(map, fps) opens the map, runs the loop (draw, update, input)
// until a script or Escape ends it, closes the map and only then returns. One map engine
// belongs to each run of a game. Every operation returns success; a failing one leaves its
// reason in the last error, which scripts see after the failing function's own message.
//
// Scripts run from inside the engine (map, delayed, update and render scripts, renderers, key
// bindings) may change the map, its layers and tiles, and the engine's scripts, or stop the
// engine: the engine holds no layer, tile or script of its own across a script run and reads
// sizes and lists again after every one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "map/background_music.h"
#include "map/color_mask.h"
#include "map/compiled_map_scripts.h"
#include "map/delayed_scripts.h"
#include "map/joystick_bindings.h"
#include "map/layer_view.h"
#include "map/map_data.h"
#include "map/map_frame_timing.h"
#include "map/map_run_state.h"
#include "map/map_view.h"
#include "map/script_bindings.h"
#include "map/script_handle.h"
#include "map/tile_images.h"
#include "platform/key_snapshot.h"
#include "platform/script/input_bindings.h"

class ICompiledScripts;
class IMapDevices;
class IMapFiles;
class ISoundServices;

// What the map engine works with: the run's compiled scripts, the game's map files, its sounds
// and the machine (SystemMapDevices() while a game runs).
struct MapEngineServices {
  ICompiledScripts& scripts;
  IMapFiles& files;
  ISoundServices& sounds;
  IMapDevices& devices;
};

// The map scripts, as the constants of the same names number them.
enum MapScriptKind {
  SCRIPT_ON_ENTER_MAP = 0,
  SCRIPT_ON_LEAVE_MAP = 1,
  SCRIPT_ON_LEAVE_MAP_NORTH = 2,
  SCRIPT_ON_LEAVE_MAP_EAST = 3,
  SCRIPT_ON_LEAVE_MAP_SOUTH = 4,
  SCRIPT_ON_LEAVE_MAP_WEST = 5,
};
constexpr int kNumMapScripts = 6;

// The point of the map shown at the centre of the screen, in map pixels, and the layer it is
// on. While attached, every update moves it to the camera person.
struct MapCamera {
  int x = 0;
  int y = 0;
  int layer = 0;
  bool attached = false;
  int person = -1;
};

class CMapEngine final : public IInputBindings {
public:
  explicit CMapEngine(const MapEngineServices& services);
  ~CMapEngine() override;
  CMapEngine(const CMapEngine&) = delete;
  CMapEngine& operator=(const CMapEngine&) = delete;

  // ---- The engine and its loop ----

  // MapEngine(map, fps): opens the map, runs the loop until exit is requested, closes the map.
  bool Execute(const std::string& map, int fps);
  // Closes the open map and opens another without leaving the loop; the script that asked
  // goes on on the new map, and so do the rest of the frame's steps.
  bool ChangeMap(const std::string& map);
  // Ends the loop once the current frame is done (drawn, updated, input handled).
  bool Exit();
  // The run's stop request (Vardel.exit, restart, executeGame): a running engine ends its loop
  // and runs no script any more, so that nothing overrides how the game chose to end.
  void RequestStop();
  // True once RequestStop has ended the engine's latest run, until the next one starts. A
  // native that ran the engine's scripts then ends its script without a report of its own.
  bool IsStopRequested() const { return stopRequested; }
  bool IsRunning() const { return running; }

  // One update: tile animation, persons, colour fade, delayed scripts, camera and the update
  // script; `full` adds the triggers and the edge scripts.
  bool Update(bool full);
  // Draws the layers, persons, colour mask and render script (the frame is not presented).
  bool Render();

  bool SetFrameRate(int fps);
  bool GetFrameRate(int& fps);
  bool GetCurrentMap(std::string& name);
  // Starts a fade of the colour drawn over the map to `color` over `frames` updates.
  void SetColorMask(RGBA color, int frames) { colorMask.Set(color, frames); }
  RGBA GetColorMask() const { return colorMask.GetCurrent(); }
  // Queues a script to run in the (frames + 1)-th update from now.
  bool SetDelayScript(int frames, const std::string& text);
  // Replace the update or render script with `text` compiled; the old script is gone even
  // when the text does not compile. They need no running engine.
  bool SetUpdateScript(const std::string& text);
  bool SetRenderScript(const std::string& text);

  const std::string& GetErrorText() const { return lastError; }
  // Sets the last error and gives false: for the natives of the map engine's functions.
  bool Fail(const std::string& text);
  // The engine runs; otherwise the last error is "<function> called while map engine was not
  // running" (`function` with its brackets, "GetNumTiles()").
  bool CheckRunning(const std::string& function);
  // The layer check of the layer functions: the engine runs ("<function> called while map
  // engine isn't running") and `layer` is one of the open map's layers ("Invalid layer index: ").
  bool CheckLayer(const std::string& function, int layer);

  // ---- Map scripts ----

  // Runs the open map's script of that kind: the entry or exit script text, or an edge script.
  bool CallMapScript(int which);
  // Runs the game's default script of that kind, when one is set.
  bool CallDefaultMapScript(int which);
  bool SetDefaultMapScript(int which, const std::string& text);

  // ---- The open map ----

  // The map, its run-time state and its tile images; valid while the engine runs. A script
  // run may replace all of them (ChangeMap), so callers take them again after one.
  MapData& GetMap() { return map; }
  MapRunState& GetRunState() { return runState; }
  TileImages& GetTileImages() { return tileImages; }
  MapCamera& GetCamera() { return camera; }
  // Attaches the camera to a person, which it follows from the next update on. The camera is
  // detached when there is no such person.
  bool AttachCamera(const std::string& person);
  bool IsCameraAttached() const { return camera.attached; }
  // The name of the person the camera is attached to; fails when it is not attached.
  bool GetCameraPerson(std::string& name);
  const BackgroundMusic& GetMusic() const { return music; }
  // The screen, the camera and the map's size as the layers are drawn against them.
  MapView GetView();
  // Compiles `text` as the renderer of `layer`, run after the layer is drawn; the old one is
  // released either way. The layer must exist.
  bool SetLayerRenderer(int layer, const std::string& text);
  // Appends a layer of width x height cells (1..4095 each) holding `tile`, on top, with a
  // layer state and an empty renderer slot. False when the engine does not run, a size or
  // the tile is out of range, or the layer cannot be allocated; the last error stays.
  bool AppendLayer(int width, int height, int tile);
  // Appends tiles to the running map's tileset; they get images and animation before they
  // are drawn. False when the engine does not run or there is no memory for them.
  bool AppendTiles(int count);
  // Write the running map, or its tileset alone, to `path` below the game's folder.
  bool SaveMap(const std::string& path);
  bool SaveTileset(const std::string& path);

  // ---- Key and joystick bindings ----
  // They belong to the engine, not to a map, and can be made while it does not run. A bind
  // replaces the pair bound before, which is unbound first, so a failed bind leaves the key
  // or button unbound.

  bool BindKey(int key, const std::string& downText, const std::string& upText) override;
  bool UnbindKey(int key) override;
  bool IsKeyBound(int key) const { return keyBindings.IsBound(key); }
  // A joystick gets its record, with the states of its buttons now, when a button of it is
  // first bound; an index that is no joystick can be bound and never fires.
  bool BindJoystickButton(int joystick, int button, const std::string& downText,
                          const std::string& upText) override;
  bool UnbindJoystickButton(int joystick, int button) override;

private:
  bool OpenMap(const std::string& name);
  bool LoadMap(const std::string& name);
  bool CompileMapScripts();
  bool CloseMap();
  bool RunLoop();
  bool InputStep();
  bool RunKeyScript(int key, bool down);
  // Runs a key or button script; `failure` begins the last error when it fails. A success
  // re-synchronises the frame time.
  bool RunBoundScript(CScript* script, const char* failure);
  bool RunDelayedScripts();
  bool RunEdgeScripts();
  bool RunEdgeScript(int which);
  // The camera layer's size in pixels; false when the camera is on no layer of the map.
  bool GetCameraLayerSize(int64_t& width, int64_t& height) const;
  bool RunUpdateScript();
  bool RenderLayer(int layer, LayerOffsets& offsets);
  bool RunLayerRenderer(int layer);
  bool RunRenderScript();
  // Compiles the pair of a key or button binding; `operation` ("BindKey()") names the engine
  // operation in the last error when one of them does not compile, and neither is kept then.
  bool CompileBinding(const std::string& downText, const std::string& upText, const char* operation,
                      ScriptHandle& down, ScriptHandle& up);
  // Compiles `text` into `handle`; the compile error in `error`.
  bool Compile(const std::string& text, ScriptHandle& handle, std::string& error);
  // Runs a script through the engine services; false with the error text when it fails. A
  // script that ends the game requests the loop's end. Once the game stops, nothing runs.
  bool RunScript(CScript* script, std::string& error);

  ICompiledScripts& scripts;
  IMapFiles& files;
  IMapDevices& devices;

  bool running = false;
  bool exitRequested = false;
  bool stopRequested = false;  // the game ends: run no more scripts
  bool frameLimiting = true;
  std::string currentMap;
  std::string lastError;
  MapFrameTiming timing;

  MapData map;
  MapRunState runState;
  TileImages tileImages;
  BackgroundMusic music;
  MapCamera camera;
  ColorMask colorMask;

  CompiledMapScripts mapScripts;
  std::array<ScriptHandle, kNumMapScripts> defaultMapScripts;
  std::vector<ScriptHandle> layerRenderers;  // one slot per layer of the open map
  DelayedScripts delayedScripts;
  ScriptHandle updateScript;
  ScriptHandle renderScript;
  ScriptBindings keyBindings;
  JoystickBindings joystickBindings;
  KeySnapshot keys;  // the key states of the last input step
};
