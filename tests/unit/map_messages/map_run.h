#pragma once
// A run of a game with a map engine, as the map engine's natives meet it: the message tests'
// services over the temporary game folder, compiled scripts and game services over the run's
// script engine, maps read from the game's maps/ folder, sounds from its sounds/ folder on
// the null audio device, and the window's devices (the offscreen screen of the message
// tests' environment, the real clock).
#include <memory>
#include <string>
#include <vector>

#include "files/default_file_system.h"
#include "files/playlist.h"
#include "map/map_data.h"
#include "map/map_devices.h"
#include "map/map_engine.h"
#include "map/map_files.h"
#include "messages/message_test.h"
#include "platform/audio_device.h"
#include "platform/sound_services.h"
#include "script/compiled_scripts.h"

namespace map_message_test {

using message_test::BaseDirectory;
using message_test::FolderServices;

// The games of a run without other games: a hand-over or a restart is dropped.
class NoGames final : public IGameServices {
public:
  void GetGameList(std::vector<GameInfo>&) override {}
  void ExecuteGame(const std::string&) override {}
  void RestartGame() override {}
};

// Maps below maps/ and sounds below sounds/ of the current directory (the game folder).
class GameFolderMedia final : public IMapFiles, public ISoundServices {
public:
  MapLoadResult LoadMap(const std::string& name, MapData& map) override {
    return map.Load("maps/" + name, HostFileSystem()) ? MapLoadResult::kLoaded
                                                      : MapLoadResult::kNotLoaded;
  }
  bool SaveMap(const std::string& path, const MapData& map) override {
    return map.Save(path, HostFileSystem());
  }
  bool SaveTileset(const std::string& path, const Tileset& tileset) override {
    return tileset.Save(path, HostFileSystem());
  }
  std::shared_ptr<IOutputStream> LoadSound(const std::string& name, bool streaming) override {
    auto file = HostFileSystem().Open(("sounds/" + name).c_str(), FILE_READ);
    return file ? audio->OpenStream(std::move(file), streaming) : nullptr;
  }
  std::shared_ptr<IMidiStream> LoadMidi(const std::string& name) override {
    return IsMidiName(name) ? midi->OpenStream("sounds/" + name) : nullptr;
  }
  bool ReadPlaylist(const std::string& name, Playlist& playlist) override {
    return playlist.Read(name, HostFileSystem());
  }

private:
  std::unique_ptr<IAudioDevice> audio = OpenNullAudioDevice();
  std::unique_ptr<IMidiDevice> midi = OpenNullMidiDevice();
};

// The run. The map engine goes first, then the script engine whose scripts it held.
struct MapRun {
  MapRun()
      : run(MakeRun()),
        script(run, EngineScriptRegistrations()),
        mapEngine(MapEngineServices{compiledScripts, media, media, SystemMapDevices()}) {
    compiledScripts.SetEngine(&script);
    run.mapEngine = &mapEngine;
    run.inputBindings = &mapEngine;
    run.extraErrorText = [this] { return mapEngine.GetErrorText(); };
    run.stopRequest = [this] { mapEngine.RequestStop(); };
  }

  RunContext MakeRun() {
    RunContext made = message_test::ScriptRun::MakeRun(folders, frameClock);
    made.compiledScripts = &compiledScripts;
    made.games = &games;
    return made;
  }

  FolderServices folders;
  CompiledScripts compiledScripts;
  NoGames games;
  GameFolderMedia media;
  FrameClock frameClock;
  RunContext run;
  CScriptEngine script;
  CMapEngine mapEngine;
};

}  // namespace map_message_test
