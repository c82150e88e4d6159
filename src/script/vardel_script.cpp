// The Vardel object: ending, restarting and handing over the game, the installed games,
// folder listings, the engine version and a millisecond clock.
#include <time.h>

#include <string>
#include <vector>

#include <js/Array.h>
#include <js/PropertyAndElement.h>

#include "host/version.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/engine_services.h"
#include "script/registrations.h"
#include "script/run_context.h"
#include "script/script_engine.h"

namespace {

// Milliseconds since the system started, exact in a double: it never wraps or turns
// negative, however long the machine has been up.
double MillisecondsSinceStart() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec / 1000000);
}

// An array of the elements that `make` gives for `items` (strings or objects); null when
// one cannot be made.
template <typename Item, typename Make>
JSObject* NewArrayOf(JSContext* cx, const std::vector<Item>& items, Make make) {
  JS::RootedObject array(cx);
  array = JS::NewArrayObject(cx, items.size());
  if (!array) return nullptr;
  JS::Rooted<decltype(make(cx, items.front()))> element(cx);
  for (size_t i = 0; i < items.size(); ++i) {
    element = make(cx, items[i]);
    if (!element || !JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) return nullptr;
  }
  return array;
}

bool DefineReadOnlyString(JSContext* cx, JS::HandleObject object, const char* name,
                          const std::string& value) {
  JS::RootedString text(cx);
  text = NewString(cx, value);
  return text &&
         JS_DefineProperty(cx, object, name, text,
                           JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT);
}

JSObject* NewGameObject(JSContext* cx, const GameInfo& game) {
  JS::RootedObject object(cx);
  object = JS_NewPlainObject(cx);
  if (!object || !DefineReadOnlyString(cx, object, "name", game.name) ||
      !DefineReadOnlyString(cx, object, "directory", game.directory) ||
      !DefineReadOnlyString(cx, object, "author", game.author) ||
      !DefineReadOnlyString(cx, object, "description", game.description)) {
    return nullptr;
  }
  return object;
}

bool VardelExit(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelExit");
  call.script->stopRequested = true;
  call.run.RequestStop();
  if (!call.Has(0)) return call.StopQuietly();
  return call.Fail(ArgString(cx, call.args[0]));
}

bool VardelGetVersion(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelGetVersion");
  return call.ReturnNumber(kEngineVersionNumber);
}

bool VardelGetVersionString(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelGetVersionString");
  return call.ReturnString(kEngineVersion);
}

bool VardelRestart(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelRestart");
  call.run.games->RestartGame();
  call.run.RequestStop();
  return call.StopQuietly();
}

bool VardelGetGameList(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelGetGameList");
  std::vector<GameInfo> games;
  call.run.games->GetGameList(games);
  JSObject* array = NewArrayOf(cx, games, NewGameObject);
  return array && call.ReturnObject(array);
}

bool VardelExecuteGame(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelExecuteGame");
  std::string folder;
  if (!call.Require(1) || !call.String(0, folder)) return false;
  call.run.games->ExecuteGame(folder);
  call.run.RequestStop();
  return call.StopQuietly();
}

using ListFunction = void (IFolderListings::*)(const std::string&, std::vector<std::string>&);

// The names that `list` gives for the optional folder argument.
bool ReturnFolderList(NativeCall& call, const char* defaultFolder, ListFunction list) {
  std::string folder = defaultFolder;
  if (call.Has(0) && !call.String(0, folder)) return false;
  if (!IsValidPath(folder)) return call.FailF("Invalid directory: '%s'", folder.c_str());
  std::vector<std::string> names;
  (call.run.folders->*list)(folder, names);
  JSObject* array = NewArrayOf(call.cx, names, NewString);
  return array && call.ReturnObject(array);
}

bool VardelGetFileList(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelGetFileList");
  return ReturnFolderList(call, "save", &IFolderListings::GetFileList);
}

bool VardelGetDirectoryList(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelGetDirectoryList");
  return ReturnFolderList(call, "./", &IFolderListings::GetDirectoryList);
}

bool VardelGetTime(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsVardelGetTime");
  return call.ReturnNumber(MillisecondsSinceStart());
}

const JSFunctionSpec kVardelFunctions[] = {
    JS_FN("exit", VardelExit, 0, 0),
    JS_FN("getVersion", VardelGetVersion, 0, 0),
    JS_FN("getVersionString", VardelGetVersionString, 0, 0),
    JS_FN("restart", VardelRestart, 0, 0),
    JS_FN("getGameList", VardelGetGameList, 0, 0),
    JS_FN("executeGame", VardelExecuteGame, 1, 0),
    JS_FN("getFileList", VardelGetFileList, 0, 0),
    JS_FN("getDirectoryList", VardelGetDirectoryList, 0, 0),
    JS_FN("getTime", VardelGetTime, 0, 0),
    JS_FS_END,
};

}  // namespace

bool RegisterVardelObject(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return DefineStaticObject(cx, global, "Vardel", kVardelFunctions) != nullptr;
}
