#pragma once
// What script tests give a script engine: the script layer's own registrations, and fakes of
// the engine services that implement only the interface a test's natives use.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/engine_services.h"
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
