#pragma once
// CGameEngine: the engine services of one game folder or package, and its runs.
#include <memory>
#include <string>
#include <vector>

#include "shell/engine.h"
#include "shell/system_resources.h"
#include "shell/version.h"

class CScriptEngine;

class CGameEngine : public IEngine {
public:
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

  bool IsScriptEvaluated(const std::string& name) override;
  bool IsSystemScriptEvaluated(const std::string& name) override;
  void AddEvaluatedScript(const std::string& name) override;
  void AddEvaluatedSystemScript(const std::string& name) override;
  bool GetScriptText(const std::string& name, std::string& text) override;
  bool GetSystemScriptText(const std::string& name, std::string& text) override;

  CScript* CompileScript(const std::string& source, std::string& error) override;
  bool IsScriptRunning(CScript* script) override;
  bool ExecuteScript(CScript* script, bool& stop, std::string& error) override;
  void DestroyScript(CScript* script) override;

  void GetGameList(std::vector<GameInfo>& games) override;
  void ExecuteGame(const std::string& folder) override;
  void RestartGame() override;

  CLog* OpenLog(const std::string& name) override;
  void CloseLog(CLog* log) override;

  VideoImage GetSystemArrow() override { return systemArrow; }
  VideoImage GetSystemUpArrow() override { return systemUpArrow; }
  VideoImage GetSystemDownArrow() override { return systemDownArrow; }
  VideoImage LoadImage(const std::string& name) override;
  void DestroyImage(VideoImage image) override;
  std::unique_ptr<CSurface> LoadSurface(const std::string& name) override;

  void GetDirectoryList(const std::string& folder, std::vector<std::string>& names) override;
  void GetFileList(const std::string& folder, std::vector<std::string>& names) override;

  CConfigFile* OpenFile(const std::string& name) override;
  void FlushFile(CConfigFile* file) override;
  void CloseFile(CConfigFile* file) override;
  std::unique_ptr<IFile> OpenRawFile(const std::string& name, bool writable) override;

private:
  struct OpenSettingsFile;

  // The error screen: the message on black until a key is pressed after the first second.
  void ShowError(const std::string& message);
  void RunMainScript(CConfigFile& manifest);
  void CreateSystemObjects();
  void DestroySystemObjects();
  OpenSettingsFile* FindOpenFile(const CConfigFile* file);
  void SaveSettingsFile(const OpenSettingsFile& open);

  IFileSystem* fileSystem;
  const SystemResources* systemResources;
  const std::vector<GameInfo>* gameList;
  std::string systemScriptsDirectory;
  std::string parameters;
  VideoImage systemArrow = nullptr;
  VideoImage systemUpArrow = nullptr;
  VideoImage systemDownArrow = nullptr;
  std::unique_ptr<CScriptEngine> scriptEngine;
  std::string nextGame;
  bool restartRequested = false;
  std::vector<OpenSettingsFile> openFiles;
  std::vector<std::string> evaluatedScripts;
  std::vector<std::string> evaluatedSystemScripts;
};
