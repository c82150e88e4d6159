// The Vardel object: ending, restarting and handing over the game, the installed games,
// folder listings, the engine version and a millisecond clock.
#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include <js/Array.h>
#include <js/PropertyAndElement.h>

#include "host/version.h"
#include "script/binder.h"
#include "script/engine_services.h"
#include "script/registrations.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "script/script_registry.h"

namespace {

// Milliseconds since the system started, exact in a double: it never wraps or turns
// negative, however long the machine has been up.
double MillisecondsSinceStart() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The integer division drops the part below a millisecond, so the result is whole: 5 s and
  // 1999999 ns give 5001.
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec / 1000000);
}

// An array of the elements that `make` gives for `items` (strings or objects); null when
// one cannot be made.
template <typename Item, typename Make>
JSObject* NewArrayOf(JSContext* cx, const std::vector<Item>& items, Make make) {
  // Rooted because making and storing each element can trigger a garbage collection.
  JS::RootedObject array(cx);
  array = JS::NewArrayObject(cx, items.size());
  if (!array) return nullptr;
  // decltype does not evaluate front(), so an empty vector is fine here and gives an empty array.
  JS::Rooted<decltype(make(cx, items.front()))> element(cx);
  for (size_t i = 0; i < items.size(); ++i) {
    element = make(cx, items[i]);
    // One failed element abandons the whole array; callers never see a partly filled one.
    if (!element || !JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) return nullptr;
  }
  return array;
}

bool DefineReadOnlyString(JSContext* cx, JS::HandleObject object, const char* name,
                          const std::string& value) {
  // The new string is reachable only from here until the property holds it, so it has to be rooted
  // across the define call.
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

// Both stop requests come before either return, so the run ends with or without a message. The
// message only decides how the script is left: quietly, or through Fail with the message as the
// error text.
bool VardelExit(NativeCall& call, std::optional<JS::HandleValue> message) {
  call.script->stopRequested = true;
  call.run.RequestStop();
  if (!message) return call.StopQuietly();
  return call.Fail(ArgString(call.cx, *message));
}

bool VardelGetVersion(NativeCall& call) { return call.ReturnNumber(kEngineVersionNumber); }

bool VardelGetVersionString(NativeCall& call) { return call.ReturnString(kEngineVersion); }

bool VardelRestart(NativeCall& call) {
  // CGameEngine only sets a flag here, so the stop requested next is what ends the running script.
  call.run.games->RestartGame();
  call.run.RequestStop();
  return call.StopQuietly();
}

bool VardelGetGameList(NativeCall& call) {
  std::vector<GameInfo> games;
  call.run.games->GetGameList(games);
  // The array is held in a bare pointer from here, so nothing that can collect garbage may be put
  // between this line and ReturnObject.
  JSObject* array = NewArrayOf(call.cx, games, NewGameObject);
  return array && call.ReturnObject(array);
}

bool VardelExecuteGame(NativeCall& call, const std::string& folder) {
  // The folder is handed over before the stop. CGameEngine leaves its next game empty for a folder
  // that is not installed, yet the run still stops.
  call.run.games->ExecuteGame(folder);
  call.run.RequestStop();
  return call.StopQuietly();
}

using ListFunction = void (IFolderListings::*)(const std::string&, std::vector<std::string>&);

// The names that `list` gives for `folder`.
bool ReturnFolderList(NativeCall& call, const std::string& folder, ListFunction list) {
  // Only a malformed path raises a script error. With CGameEngine, a well-formed folder that
  // cannot be entered adds no names, so the script gets an empty array.
  if (!IsValidPath(folder)) return call.FailF("Invalid directory: '%s'", folder.c_str());
  std::vector<std::string> names;
  (call.run.folders->*list)(folder, names);
  JSObject* array = NewArrayOf(call.cx, names, NewString);
  return array && call.ReturnObject(array);
}

bool VardelGetFileList(NativeCall& call, std::optional<std::string> folder) {
  // CGameEngine adds settings files that are open but not yet written only when the folder is
  // exactly "save", so the default includes them while another spelling such as "save/" does not.
  return ReturnFolderList(call, folder.value_or("save"), &IFolderListings::GetFileList);
}

bool VardelGetDirectoryList(NativeCall& call, std::optional<std::string> folder) {
  // CGameEngine sorts these names, whereas file names keep the order in which the listing gave
  // them.
  return ReturnFolderList(call, folder.value_or("./"), &IFolderListings::GetDirectoryList);
}

bool VardelGetTime(NativeCall& call) { return call.ReturnNumber(MillisecondsSinceStart()); }

const NativeSpec kVardelFunctions[] = {
    Function<VardelExit>("exit"),
    Function<VardelGetVersion>("getVersion"),
    Function<VardelGetVersionString>("getVersionString"),
    Function<VardelRestart>("restart"),
    Function<VardelGetGameList>("getGameList"),
    Function<VardelExecuteGame>("executeGame"),
    Function<VardelGetFileList>("getFileList"),
    Function<VardelGetDirectoryList>("getDirectoryList"),
    Function<VardelGetTime>("getTime"),
};

}  // namespace

bool RegisterVardelObject(ScriptRegistry& registry) {
  // StaticObject gives null on failure, which becomes false for the caller.
  return registry.StaticObject("Vardel", kVardelFunctions) != nullptr;
}
