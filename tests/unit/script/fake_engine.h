#pragma once
// An IEngine that offers nothing: the script core needs no engine services of its own.
#include "graphics/surface.h"
#include "shell/engine.h"

class FakeEngine : public IEngine {
public:
  bool IsScriptEvaluated(const std::string&) override { return false; }
  bool IsSystemScriptEvaluated(const std::string&) override { return false; }
  void AddEvaluatedScript(const std::string&) override {}
  void AddEvaluatedSystemScript(const std::string&) override {}
  bool GetScriptText(const std::string&, std::string&) override { return false; }
  bool GetSystemScriptText(const std::string&, std::string&) override { return false; }

  CScript* CompileScript(const std::string&, std::string&) override { return nullptr; }
  bool IsScriptRunning(CScript*) override { return false; }
  bool ExecuteScript(CScript*, bool&, std::string&) override { return false; }
  void DestroyScript(CScript*) override {}

  void GetGameList(std::vector<GameInfo>&) override {}
  void ExecuteGame(const std::string&) override {}
  void RestartGame() override {}

  CLog* OpenLog(const std::string&) override { return nullptr; }
  void CloseLog(CLog*) override {}

  VideoImage GetSystemArrow() override { return nullptr; }
  VideoImage GetSystemUpArrow() override { return nullptr; }
  VideoImage GetSystemDownArrow() override { return nullptr; }
  VideoImage LoadImage(const std::string&) override { return nullptr; }
  void DestroyImage(VideoImage) override {}
  std::unique_ptr<CSurface> LoadSurface(const std::string&) override { return nullptr; }

  void GetDirectoryList(const std::string&, std::vector<std::string>&) override {}
  void GetFileList(const std::string&, std::vector<std::string>&) override {}

  CConfigFile* OpenFile(const std::string&) override { return nullptr; }
  void FlushFile(CConfigFile*) override {}
  void CloseFile(CConfigFile*) override {}
  std::unique_ptr<IFile> OpenRawFile(const std::string&, bool) override { return nullptr; }
};
