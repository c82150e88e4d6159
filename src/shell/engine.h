#pragma once
// IEngine: what the script layer and the map engine reach of the running game.
// CGameEngine (shell/game_engine.h) implements it for one game folder or package.
#include <memory>
#include <string>
#include <vector>

#include "files/file.h"
#include "graphics/video_image.h"
#include "shell/game_info.h"

class CScript;
class CConfigFile;
class CLog;
class CSurface;

class IEngine {
public:
  virtual ~IEngine() = default;

  // Script loading bookkeeping (names compared byte for byte).
  virtual bool IsScriptEvaluated(const std::string& name) = 0;
  virtual bool IsSystemScriptEvaluated(const std::string& name) = 0;
  virtual void AddEvaluatedScript(const std::string& name) = 0;
  virtual void AddEvaluatedSystemScript(const std::string& name) = 0;
  virtual bool GetScriptText(const std::string& name, std::string& text) = 0;
  virtual bool GetSystemScriptText(const std::string& name, std::string& text) = 0;

  // Compiled scripts kept by other subsystems.
  virtual CScript* CompileScript(const std::string& source, std::string& error) = 0;
  virtual bool IsScriptRunning(CScript* script) = 0;
  virtual bool ExecuteScript(CScript* script, bool& stop, std::string& error) = 0;
  virtual void DestroyScript(CScript* script) = 0;

  // Games.
  virtual void GetGameList(std::vector<GameInfo>& games) = 0;
  virtual void ExecuteGame(const std::string& folder) = 0;
  virtual void RestartGame() = 0;

  // Logs in logs/.
  virtual CLog* OpenLog(const std::string& name) = 0;
  virtual void CloseLog(CLog* log) = 0;

  // Images.
  virtual VideoImage GetSystemArrow() = 0;
  virtual VideoImage GetSystemUpArrow() = 0;
  virtual VideoImage GetSystemDownArrow() = 0;
  virtual VideoImage LoadImage(const std::string& name) = 0;
  virtual void DestroyImage(VideoImage image) = 0;
  virtual std::unique_ptr<CSurface> LoadSurface(const std::string& name) = 0;

  // Host folders below the current directory.
  virtual void GetDirectoryList(const std::string& folder, std::vector<std::string>& names) = 0;
  virtual void GetFileList(const std::string& folder, std::vector<std::string>& names) = 0;

  // Settings files in save/ (shared and reference-counted) and raw files in other/.
  virtual CConfigFile* OpenFile(const std::string& name) = 0;
  virtual void FlushFile(CConfigFile* file) = 0;
  virtual void CloseFile(CConfigFile* file) = 0;
  virtual std::unique_ptr<IFile> OpenRawFile(const std::string& name, bool writable) = 0;
};
