#pragma once
// The engine services that the script layer's natives use, split by concern so that an
// implementation (CGameEngine in the shell, a fake in a test) provides only what its users
// need. Natives reach them through the run context (script/run_context.h).
#include <memory>
#include <string>
#include <vector>

#include "files/file.h"
#include "script/game_info.h"

class CConfigFile;
class CLog;
class CScript;

// Script loading bookkeeping (names compared byte for byte) and script texts.
class IScriptLoader {
public:
  virtual ~IScriptLoader() = default;
  virtual bool IsScriptEvaluated(const std::string& name) = 0;
  virtual bool IsSystemScriptEvaluated(const std::string& name) = 0;
  virtual void AddEvaluatedScript(const std::string& name) = 0;
  virtual void AddEvaluatedSystemScript(const std::string& name) = 0;
  virtual bool GetScriptText(const std::string& name, std::string& text) = 0;
  virtual bool GetSystemScriptText(const std::string& name, std::string& text) = 0;
};

// Compiled scripts kept by other subsystems (person, zone, trigger and key scripts).
class ICompiledScripts {
public:
  virtual ~ICompiledScripts() = default;
  virtual CScript* CompileScript(const std::string& source, std::string& error) = 0;
  virtual bool IsScriptRunning(CScript* script) = 0;
  virtual bool ExecuteScript(CScript* script, bool& stop, std::string& error) = 0;
  virtual void DestroyScript(CScript* script) = 0;
};

// The installed games, and ending a run in favour of another game or a restart.
class IGameServices {
public:
  virtual ~IGameServices() = default;
  virtual void GetGameList(std::vector<GameInfo>& games) = 0;
  virtual void ExecuteGame(const std::string& folder) = 0;
  virtual void RestartGame() = 0;
};

// Logs in logs/.
class ILogServices {
public:
  virtual ~ILogServices() = default;
  virtual CLog* OpenLog(const std::string& name) = 0;  // null when it cannot be opened
  virtual void CloseLog(CLog* log) = 0;
};

// Settings files in save/ (shared and reference-counted) and raw files in other/.
class IFileServices {
public:
  virtual ~IFileServices() = default;
  virtual CConfigFile* OpenFile(const std::string& name) = 0;
  virtual void FlushFile(CConfigFile* file) = 0;
  virtual void CloseFile(CConfigFile* file) = 0;
  virtual std::unique_ptr<IFile> OpenRawFile(const std::string& name, bool writable) = 0;
};

// Host folders below the current directory.
class IFolderListings {
public:
  virtual ~IFolderListings() = default;
  virtual void GetDirectoryList(const std::string& folder, std::vector<std::string>& names) = 0;
  virtual void GetFileList(const std::string& folder, std::vector<std::string>& names) = 0;
};
