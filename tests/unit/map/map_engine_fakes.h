#pragma once
// Fake services for driving CMapEngine in tests: scripts that are C++ functions, maps built in
// memory, sounds that record what was loaded, and a machine with a hand-turned clock, scripted
// key states and a video driver that records what is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/playlist.h"
#include "map/map_devices.h"
#include "map/map_engine.h"
#include "map/map_files.h"
#include "map/memory_file_system.h"
#include "platform/audio_device.h"
#include "platform/sound_services.h"

namespace map_engine_test {

// ---- Scripts ----

// One run of a fake script: what it may report back.
struct ScriptRun {
  std::string error;  // the error text of a failing run
  bool stop = false;  // the run asked the game to stop
};

// A script's behaviour: false fails the run.
using Behaviour = std::function<bool(ScriptRun&)>;

// Compiles every text into a script whose behaviour is the one registered for that text (a
// text without one does nothing). A text beginning with "syntax error" does not compile. Runs
// hold a reference as the real scripts do, so an owner may release a script while it runs;
// a script used after its last release fails the test.
class FakeScripts final : public ICompiledScripts {
public:
  ~FakeScripts() override { EXPECT_EQ(live, 0) << "scripts still referenced"; }

  std::map<std::string, Behaviour> behaviours;
  std::vector<std::string> runs;  // the texts of the scripts run, in order
  int live = 0;                   // compiled scripts not yet released
  // Texts whose scripts say they are running even when they are not: the engine's guards
  // against running a script inside itself, where the engine itself gives no way in.
  std::set<std::string> claimRunning;

  // Registers the behaviour of a text.
  void On(const std::string& text, Behaviour behaviour) { behaviours[text] = std::move(behaviour); }
  // The number of runs of a text.
  int RunsOf(const std::string& text) const;

  CScript* CompileScript(const std::string& source, std::string& error) override;
  bool IsScriptRunning(CScript* script) override;
  bool ExecuteScript(CScript* script, bool& stop, std::string& error) override;
  void DestroyScript(CScript* script) override;

private:
  struct Script {
    std::string text;
    int references = 1;
    bool running = false;
  };
  Script* Alive(CScript* script);
  void Release(Script* script);
  std::set<Script*> scripts;
};

// ---- Maps ----

// Maps by the names they are loaded with: each name makes a fresh MapData.
class FakeMapFiles final : public IMapFiles {
public:
  std::map<std::string, std::function<MapData()>> maps;
  std::set<std::string> unreachableFolders;  // names that give kNotResolved
  std::map<std::string, std::string> saved;  // path -> what was written ("map" / "tileset")
  bool saveSucceeds = true;

  MapLoadResult LoadMap(const std::string& name, MapData& map) override;
  bool SaveMap(const std::string& path, const MapData& map) override;
  bool SaveTileset(const std::string& path, const Tileset& tileset) override;
};

// A map of `layers` layers of width x height cells over `tiles` tiles of 4 x 4 pixels, each
// tile one colour of its own (TileColor); cell (x, y) of layer l holds (x + y + l) % tiles.
MapData MakeMap(int layers = 1, int width = 4, int height = 3, int tiles = 4);
RGBA TileColor(int tile);

// ---- Sounds ----

// Loads a sound or MIDI file that is in `files` (by name below sounds/), playlists from
// `playlists`, and records every call as "LoadSound name streaming", "LoadMidi name" or
// "ReadPlaylist name".
class FakeSounds final : public ISoundServices {
public:
  std::set<std::string> files;
  InMemoryFileSystem playlists;
  std::vector<std::string> calls;

  std::shared_ptr<IOutputStream> LoadSound(const std::string& name, bool streaming) override;
  std::shared_ptr<IMidiStream> LoadMidi(const std::string& name) override;
  bool ReadPlaylist(const std::string& name, Playlist& playlist) override;
};

// ---- The machine ----

// A clock that moves only when told to or when slept on.
class FakeTimer final : public FrameTimer {
public:
  long long now = 1000;
  int sleeps = 0;
  long long NowMilliseconds() override { return now; }
  void SleepUntil(long long millisecond) override {
    ++sleeps;
    if (millisecond > now) now = millisecond;
  }
};

// One call of the fake video driver.
struct DrawCall {
  std::string what;  // "blit", "blitMask", "transform", "transformMask", "rectangle"
  int tile = -1;     // the tile whose image was drawn (-1 for a rectangle)
  bool transparent = false;
  int x = 0, y = 0;                   // the position, or the first corner of a transformed blit
  RGBA color = MakeRGBA(0, 0, 0, 0);  // the mask or the rectangle's colour
};

class FakeDevices final : public IMapDevices {
public:
  FakeDevices();
  ~FakeDevices() override;

  int screenWidth = 16;
  int screenHeight = 12;
  FakeTimer timer;
  int presented = 0;
  int inputSteps = 0;
  int eventClears = 0;
  std::vector<DrawCall> calls;  // what was drawn since the last present
  int liveImages = 0;
  // The key states each UpdateInput call gives, by the call's count from 1 (see AfterUpdate);
  // no key is held by default.
  std::function<KeySnapshot(int call)> keys = [](int) { return KeySnapshot(); };
  std::function<void()> onPresent = [] {};
  // The joysticks, each as the states of its buttons (true while down).
  std::vector<std::vector<bool>> joysticks;

  const VideoDriver& GetVideo() override { return video; }
  int GetScreenWidth() override { return screenWidth; }
  int GetScreenHeight() override { return screenHeight; }
  void PresentFrame() override;
  KeySnapshot UpdateInput() override { return keys(++inputSteps); }
  void ClearEvents() override { ++eventClears; }
  int GetNumJoysticks() override { return static_cast<int>(joysticks.size()); }
  int GetNumJoystickButtons(int joystick) override {
    return static_cast<int>(joysticks.at(joystick).size());
  }
  bool IsJoystickButtonPressed(int joystick, int button) override {
    return joysticks.at(joystick).at(button);
  }
  FrameTimer& GetTimer() override { return timer; }

  // The tile of an image the engine made, and whether it is the transparent one.
  struct Image {
    int tile;
    bool transparent;
  };

private:
  VideoDriver video;
};

// The UpdateInput call of the input step after update `n`: the engine's start takes the first.
constexpr int AfterUpdate(int n) { return n + 1; }
// Key states with the given keys held.
KeySnapshot Held(std::initializer_list<int> keys);
constexpr int kKeyEscape = 1;
constexpr int kKeyF1 = 2;
constexpr int kKeyA = 38;

// ---- The engine over the fakes ----

// A map engine over fresh fakes, with "test.rmp" (MakeMap()) to open.
struct MapEngineRig {
  MapEngineRig();

  // Runs `body` as the update script of a run of `mapName` at `fps`: `body` gets the update's
  // count from 1 and ends the run by calling engine.Exit(). Gives Execute's result.
  bool RunUpdates(const std::function<void(int update)>& body, int fps = 60,
                  const std::string& mapName = "test.rmp");
  // Runs `updates` updates and gives one letter per pass of the loop: "D" drawn, "-" not.
  // `during` runs in each update first.
  std::string Passes(
      int updates, const std::function<void(int update)>& during = [](int) {});
  // A script that takes `milliseconds` of the clock when it runs.
  void TakesTime(const std::string& text, int milliseconds);

  FakeScripts scripts;
  FakeMapFiles files;
  FakeSounds sounds;
  FakeDevices devices;
  CMapEngine engine;
};

class MapEngineTest : public ::testing::Test, public MapEngineRig {};

}  // namespace map_engine_test
