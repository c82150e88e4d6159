#pragma once
// What script tests give a script engine: the script layer's own registrations, and fakes of
// the engine services that implement only the interface a test's natives use.
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/config_file.h"
#include "map/memory_file_system.h"
#include "script/engine_services.h"
#include "script/log.h"
#include "script/registrations.h"

// The script layer's part of the engine's registrations, in the engine's order.
inline const std::vector<ScriptRegistration>& ScriptLayerRegistrations() {
  static const std::vector<ScriptRegistration> registrations = {
      {"ByteArray", RegisterByteArrayClass},
      {"Log", RegisterLogClass},
      {"RawFile", RegisterRawFileClass},
      {"File", RegisterFileClass},
      {"Vardel", RegisterVardelObject},
      {"global functions", RegisterCoreFunctions},
      {"constants", RegisterConstants},
  };
  return registrations;
}

// Game scripts held in memory; system scripts are the same texts under "system/" names.
class FakeScriptLoader : public IScriptLoader {
public:
  bool IsScriptEvaluated(const std::string& name) override { return evaluated.count(name); }
  bool IsSystemScriptEvaluated(const std::string& name) override {
    return evaluated.count("system/" + name);
  }
  void AddEvaluatedScript(const std::string& name) override { evaluated.insert(name); }
  void AddEvaluatedSystemScript(const std::string& name) override {
    evaluated.insert("system/" + name);
  }
  bool GetScriptText(const std::string& name, std::string& text) override {
    return Find(name, text);
  }
  bool GetSystemScriptText(const std::string& name, std::string& text) override {
    return Find("system/" + name, text);
  }

  std::map<std::string, std::string> texts;
  std::set<std::string> evaluated;

private:
  bool Find(const std::string& name, std::string& text) const {
    auto found = texts.find(name);
    if (found == texts.end()) return false;
    text = found->second;
    return true;
  }
};

// Records the requests of Vardel.restart and Vardel.executeGame.
class FakeGameServices : public IGameServices {
public:
  void GetGameList(std::vector<GameInfo>& games) override { games.clear(); }
  void ExecuteGame(const std::string& folder) override { executed.push_back(folder); }
  void RestartGame() override { ++restarts; }

  std::vector<std::string> executed;
  int restarts = 0;
};

// Settings files held in memory, one per File object and freed when it is closed; raw files in
// an in-memory file system by their names.
class FakeFileServices : public IFileServices {
public:
  CConfigFile* OpenFile(const std::string& name) override {
    open.push_back(std::make_unique<CConfigFile>());
    return open.back().get();
  }
  void FlushFile(CConfigFile*) override { ++flushes; }
  void CloseFile(CConfigFile* file) override {
    for (auto it = open.begin(); it != open.end(); ++it) {
      if (it->get() == file) {
        open.erase(it);
        return;
      }
    }
  }
  std::unique_ptr<IFile> OpenRawFile(const std::string& name, bool writable) override {
    return rawFiles.Open(name.c_str(), writable ? FILE_WRITE : FILE_READ);
  }

  std::vector<std::unique_ptr<CConfigFile>> open;
  InMemoryFileSystem rawFiles;
  int flushes = 0;
};

// Logs as host files in a temporary folder of their own, removed with the fake.
class FakeLogServices : public ILogServices {
public:
  ~FakeLogServices() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  CLog* OpenLog(const std::string& name) override {
    auto log = std::make_unique<CLog>();
    return log->Open(PathOf(name).c_str()) ? log.release() : nullptr;
  }
  void CloseLog(CLog* log) override { delete log; }

  // Where the log `name` is written.
  std::string PathOf(const std::string& name) {
    if (folder.empty()) {
      char pattern[] = "/tmp/vardel-logs-XXXXXX";
      if (mkdtemp(pattern)) folder = pattern;
    }
    return folder + "/" + name;
  }

private:
  std::string folder;
};
