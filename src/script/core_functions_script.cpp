// The global functions every game needs first: loading further scripts, collecting
// garbage, hashing files and strings.
#include <memory>
#include <string>

#include <js/GCAPI.h>

#include "files/file.h"
#include "script/binder.h"
#include "script/engine_services.h"
#include "script/md5.h"
#include "script/registrations.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "script/script_registry.h"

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
template <const ScriptLoader& loader>
bool LoadScript(NativeCall& call, const std::string& name) {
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

bool GarbageCollect(NativeCall& call) {
  JS_GC(call.cx);
  return call.Done();
}

std::string HashWholeFile(IFile& file) {
  Md5 md5;
  char block[kHashBlockSize];
  for (int count; (count = file.Read(block, kHashBlockSize)) > 0;) md5.Update(block, count);
  return Md5Hex(md5.Finish());
}

bool HashFromFile(NativeCall& call, const std::string& name) {
  if (!IsValidPath(name)) return call.FailF("Invalid filename: '%s'", name.c_str());
  std::unique_ptr<IFile> file = call.run.files->OpenRawFile(name, false);
  if (!file) return call.FailF("HashFromFile could not open '%s'", name.c_str());
  return call.ReturnString(HashWholeFile(*file));
}

bool HashFromString(NativeCall& call, const std::string& text) {
  return call.ReturnString(Md5HexOf(text.data(), text.size()));
}

const NativeSpec kCoreFunctions[] = {
    Function<LoadScript<kEvaluateScript>>("EvaluateScript"),
    Function<LoadScript<kEvaluateSystemScript>>("EvaluateSystemScript"),
    Function<LoadScript<kRequireScript>>("RequireScript"),
    Function<LoadScript<kRequireSystemScript>>("RequireSystemScript"),
    Function<GarbageCollect>("GarbageCollect"),
    Function<HashFromFile>("HashFromFile"),
    Function<HashFromString>("HashFromString"),
};

}  // namespace

bool RegisterCoreFunctions(ScriptRegistry& registry) {
  return registry.Functions(kCoreFunctions);
}
