// The global functions every game needs first: loading further scripts, collecting
// garbage, hashing files and strings.
#include <memory>
#include <string>

#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>

#include "files/file.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/engine_services.h"
#include "script/md5.h"
#include "script/registrations.h"
#include "script/run_context.h"
#include "script/script_engine.h"

namespace {

constexpr int kMaxEvaluationDepth = 256;
constexpr int kHashBlockSize = 4096;

// The four script loaders differ in where the text comes from, which list of evaluated
// names they keep and whether a name already in that list is skipped.
struct ScriptLoader {
  const char* name;
  bool system;
  bool once;
};

constexpr ScriptLoader kEvaluateScript = {"EvaluateScript", false, false};
constexpr ScriptLoader kEvaluateSystemScript = {"EvaluateSystemScript", true, false};
constexpr ScriptLoader kRequireScript = {"RequireScript", false, true};
constexpr ScriptLoader kRequireSystemScript = {"RequireSystemScript", true, true};

bool IsEvaluated(IScriptLoader& scripts, const ScriptLoader& loader, const std::string& name) {
  return loader.system ? scripts.IsSystemScriptEvaluated(name) : scripts.IsScriptEvaluated(name);
}

void AddEvaluated(IScriptLoader& scripts, const ScriptLoader& loader, const std::string& name) {
  if (loader.system) {
    scripts.AddEvaluatedSystemScript(name);
  } else {
    scripts.AddEvaluatedScript(name);
  }
}

bool GetText(IScriptLoader& scripts, const ScriptLoader& loader, const std::string& name,
             std::string& text) {
  return loader.system ? scripts.GetSystemScriptText(name, text)
                       : scripts.GetScriptText(name, text);
}

// Evaluates the named script in the global scope; its value becomes the result, and an
// exception it throws travels on to the calling script, which may catch it.
bool LoadScript(JSContext* cx, unsigned argc, JS::Value* vp, const ScriptLoader& loader) {
  NativeCall call(cx, argc, vp, loader.name);
  std::string name;
  if (!call.Require(1) || !call.String(0, name)) return false;
  // System scripts live in one folder: no absolute names, "/common/" ones included.
  if (!IsValidPath(name) || (loader.system && name[0] == '/')) {
    return call.FailF("Invalid filename: '%s'", name.c_str());
  }
  IScriptLoader& scripts = *call.run.scripts;
  if (loader.once && IsEvaluated(scripts, loader, name)) return call.Done();
  std::string text;
  if (!GetText(scripts, loader, name, text)) {
    return call.FailF("%s() failed: Could not load script '%s'", loader.name, name.c_str());
  }
  CScriptEngine& script = *call.script;
  if (++script.evaluationDepth > kMaxEvaluationDepth) {
    --script.evaluationDepth;
    return call.FailF("%s() recursed too deeply", loader.name);
  }
  bool evaluated = script.EvaluateNested(text, name.c_str(), call.args.rval());
  --script.evaluationDepth;
  if (!evaluated) return false;
  AddEvaluated(scripts, loader, name);
  return call.Done();
}

bool EvaluateScript(JSContext* cx, unsigned argc, JS::Value* vp) {
  return LoadScript(cx, argc, vp, kEvaluateScript);
}

bool EvaluateSystemScript(JSContext* cx, unsigned argc, JS::Value* vp) {
  return LoadScript(cx, argc, vp, kEvaluateSystemScript);
}

bool RequireScript(JSContext* cx, unsigned argc, JS::Value* vp) {
  return LoadScript(cx, argc, vp, kRequireScript);
}

bool RequireSystemScript(JSContext* cx, unsigned argc, JS::Value* vp) {
  return LoadScript(cx, argc, vp, kRequireSystemScript);
}

bool GarbageCollect(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "GarbageCollect");
  JS_GC(cx);
  return call.Done();
}

std::string HashWholeFile(IFile& file) {
  Md5 md5;
  char block[kHashBlockSize];
  for (int count; (count = file.Read(block, kHashBlockSize)) > 0;) md5.Update(block, count);
  return Md5Hex(md5.Finish());
}

bool HashFromFile(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "HashFromFile");
  std::string name;
  if (!call.Require(1) || !call.String(0, name)) return false;
  if (!IsValidPath(name)) return call.FailF("Invalid filename: '%s'", name.c_str());
  std::unique_ptr<IFile> file = call.run.files->OpenRawFile(name, false);
  if (!file) return call.FailF("HashFromFile could not open '%s'", name.c_str());
  return call.ReturnString(HashWholeFile(*file));
}

bool HashFromString(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "HashFromString");
  std::string text;
  if (!call.Require(1) || !call.String(0, text)) return false;
  return call.ReturnString(Md5HexOf(text.data(), text.size()));
}

const JSFunctionSpec kCoreFunctions[] = {
    JS_FN("EvaluateScript", EvaluateScript, 1, 0),
    JS_FN("EvaluateSystemScript", EvaluateSystemScript, 1, 0),
    JS_FN("RequireScript", RequireScript, 1, 0),
    JS_FN("RequireSystemScript", RequireSystemScript, 1, 0),
    JS_FN("GarbageCollect", GarbageCollect, 0, 0),
    JS_FN("HashFromFile", HashFromFile, 1, 0),
    JS_FN("HashFromString", HashFromString, 1, 0),
    JS_FS_END,
};

}  // namespace

bool RegisterCoreFunctions(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_DefineFunctions(cx, global, kCoreFunctions);
}
