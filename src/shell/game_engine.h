#pragma once
// CGameEngine: the engine services of one game folder or package, and its runs.
#include <memory>
#include <string>
#include <vector>

#include "files/confined_file_system.h"
#include "graphics/image_services.h"
#include "graphics/video_image_owner.h"
#include "map/map_files.h"
#include "platform/sound_services.h"
#include "script/compiled_scripts.h"
#include "script/engine_services.h"
#include "shell/system_resources.h"

class CMapEngine;
class CScriptEngine;
class FrameClock;
struct RunContext;

class CGameEngine : public IScriptLoader,
                    public IGameServices,
                    public ILogServices,
                    public IFileServices,
                    public IFolderListings,
                    public IImageServices,
                    public IMapFiles,
                    public ISoundServices {
public:
  // Created with the game's root (its folder, or a package game's working folder) as the
  // current directory: the game's files are confined to it, the base directory's common/
  // and, for system scripts, the system scripts folder.
  CGameEngine(IFileSystem& fileSystem, const SystemResources& systemResources,
              const std::vector<GameInfo>& gameList, const std::string& systemScriptsDirectory,
              const std::string& parameters);
  ~CGameEngine() override;
  CGameEngine(const CGameEngine&) = delete;
  CGameEngine& operator=(const CGameEngine&) = delete;

  // One run of the game: manifest, resolution, main script, game(). Returns the folder of
  // the game to run next, or an empty string.
  std::string Run();
  bool IsRestartRequested() const { return restartRequested; }

  // Saves every open settings file and closes every open log, as the end of a run would:
  // what an exit does before the process ends, so that nothing the game wrote is lost.
  void KeepWrittenData();

  bool IsScriptEvaluated(const std::string& name) override;
  bool IsSystemScriptEvaluated(const std::string& name) override;
  void AddEvaluatedScript(const std::string& name) override;
  void AddEvaluatedSystemScript(const std::string& name) override;
  bool GetScriptText(const std::string& name, std::string& text) override;
  bool GetSystemScriptText(const std::string& name, std::string& text) override;

  void GetGameList(std::vector<GameInfo>& games) override;
  void ExecuteGame(const std::string& folder) override;
  void RestartGame() override;

  CLog* OpenLog(const std::string& name) override;
  void CloseLog(CLog* log) override;

  VideoImage GetSystemArrow() override { return systemArrow.get(); }
  VideoImage GetSystemUpArrow() override { return systemUpArrow.get(); }
  VideoImage GetSystemDownArrow() override { return systemDownArrow.get(); }
  VideoImage LoadImage(const std::string& name) override;
  void DestroyImage(VideoImage image) override;
  std::unique_ptr<CSurface> LoadSurface(const std::string& name) override;
  bool SaveSurface(const CSurface& surface, const std::string& name) override;

  MapLoadResult LoadMap(const std::string& name, MapData& map) override;
  bool SaveMap(const std::string& path, const MapData& map) override;
  bool SaveTileset(const std::string& path, const Tileset& tileset) override;

  std::shared_ptr<IOutputStream> LoadSound(const std::string& name, bool streaming) override;
  std::shared_ptr<IMidiStream> LoadMidi(const std::string& name) override;
  bool ReadPlaylist(const std::string& name, Playlist& playlist) override;

  void GetDirectoryList(const std::string& folder, std::vector<std::string>& names) override;
  void GetFileList(const std::string& folder, std::vector<std::string>& names) override;

  CConfigFile* OpenFile(const std::string& name) override;
  void FlushFile(CConfigFile* file) override;
  void CloseFile(CConfigFile* file) override;
  std::unique_ptr<IFile> OpenRawFile(const std::string& name, bool writable) override;

private:
  struct OpenSettingsFile;

  RunContext MakeRunContext(FrameClock& frameClock);
  void RunMainScript(CConfigFile& manifest);
  void CreateSystemObjects();
  void DestroySystemObjects();
  // The entries of a folder of the game (a folder name as scripts give it) that lie inside
  // the game's roots; false when the folder cannot be entered or lies outside them.
  bool ListFolder(const std::string& folder, bool directories, std::vector<std::string>& names);
  OpenSettingsFile* FindOpenFile(const CConfigFile* file);
  void SaveSettingsFile(const OpenSettingsFile& open);

  ConfinedFileSystem gameFiles;
  ConfinedFileSystem systemScripts;
  const SystemResources* systemResources;
  const std::vector<GameInfo>* gameList;
  std::string systemScriptsDirectory;
  std::string parameters;
  OwnedVideoImage systemArrow;
  OwnedVideoImage systemUpArrow;
  OwnedVideoImage systemDownArrow;
  CompiledScripts compiledScripts;  // outlives the map engine that releases its scripts here
  std::unique_ptr<CScriptEngine> scriptEngine;
  std::unique_ptr<CMapEngine> mapEngine;  // goes before the script engine whose scripts it holds
  std::string nextGame;
  bool restartRequested = false;
  std::vector<OpenSettingsFile> openFiles;
  std::vector<std::unique_ptr<CLog>> openLogs;
  std::vector<std::string> evaluatedScripts;
  std::vector<std::string> evaluatedSystemScripts;
};
