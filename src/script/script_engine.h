#pragma once
// CScriptEngine: the JavaScript interpreter of one run of a game (SpiderMonkey 102).
// It runs the registrations it is given, evaluates source text, compiles CScripts, and keeps
// the last error text and the stop and collection flags.
#include <jsapi.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/native_memory.h"
#include "script/registrations.h"

class IFileSystem;
class CScript;
class InterruptTimer;
class RegisteredKinds;
struct RunContext;

class CScriptEngine {
public:
  // Runs `registrations` in their order; the run context must outlive the engine, whose
  // natives reach it.
  CScriptEngine(RunContext& run, const std::vector<ScriptRegistration>& registrations);
  ~CScriptEngine();
  CScriptEngine(const CScriptEngine&) = delete;
  CScriptEngine& operator=(const CScriptEngine&) = delete;

  // The memory limit of engines made from now on (default 1 GiB): the interpreter's heap and
  // the native memory of its objects (script/native_memory.h) together. Reaching it ends the
  // running script with an "out of memory" error, never the process.
  static void SetHeapLimit(size_t bytes);

  // Runs text in the global scope. True on success, and also when the script stopped
  // itself without an error (lastError empty).
  bool Evaluate(const std::string& text, const char* fileName);
  bool EvaluateFile(const char* path, IFileSystem& fileSystem);
  // Compiles without a file name; null on failure (lastError holds the report).
  CScript* Compile(const std::string& text);

  // Runs 8-bit source text in the global scope for a native that loads a script: no
  // message pump, lastError and stopRequested untouched, and an exception the script
  // throws stays pending, so it travels on to the calling script.
  bool EvaluateNested(const std::string& text, const char* fileName,
                      JS::MutableHandleValue result);

  const std::string& GetLastError() const { return lastError; }
  void SetLastError(const std::string& text) { lastError = text; }

  RunContext& GetRunContext() const { return run; }
  // The native memory that the run's objects hold.
  const NativeMemoryBudget& NativeMemory() const { return nativeMemory; }
  // The wrapped kinds and internal names that the registrations made for this run.
  RegisteredKinds& Kinds() const { return *kinds; }
  JSContext* GetContext() const { return context; }
  JSObject* GetGlobal() const;

  bool stopRequested = false;
  bool gcAllowed = true;
  int branchCount = 0;
  int evaluationDepth = 0;

  // The engine whose interpreter context is `cx`.
  static CScriptEngine* FromContext(JSContext* cx) {
    return static_cast<CScriptEngine*>(JS_GetContextPrivate(cx));
  }

  // Formats `message` as the error reporter does (file and line of the calling script),
  // stores it as lastError, sets stopRequested and prints it. Any pending exception is
  // dropped, so the native that reported fails without one and the report cannot be
  // caught.
  void ReportError(const std::string& message);
  // Turns the pending exception, if any, into a report formatted from its error report.
  void ReportException();

  // While it lives, the native that makes it runs script only through nested runs (Evaluate,
  // CScript::Execute), so the interrupt timer waits until one begins: a native with a loop of
  // its own, as the map engine's, is not woken every millisecond for nothing.
  class QuietNative {
  public:
    explicit QuietNative(CScriptEngine& script);
    ~QuietNative();
    QuietNative(const QuietNative&) = delete;
    QuietNative& operator=(const QuietNative&) = delete;

  private:
    InterruptTimer& timer;
    const int previous;
  };

private:
  friend class CScript;
  class JobReporter;
  bool Initialize(const std::vector<ScriptRegistration>& registrations);
  bool RegisterAll(const std::vector<ScriptRegistration>& registrations);
  void Destroy();  // finalizes every script object, then destroys the context
  // The error reporter: formats, stores as lastError, sets stopRequested and prints.
  void SetErrorText(const char* fileName, unsigned line, const std::string& message,
                    const std::string* sourceLine);
  static bool InterruptCallback(JSContext* cx);
  // Brackets one run of script code (Evaluate, CScript::Execute): the interrupt timer runs
  // meanwhile. EndRun reports a pending exception and, after the outermost run, runs the
  // promise jobs; it gives false when the run or a job failed.
  void BeginRun();
  bool EndRun(bool succeeded);

  RunContext& run;
  // Outlives the context, whose last collections release what the objects hold.
  NativeMemoryBudget nativeMemory;
  JSContext* context = nullptr;
  std::unique_ptr<JS::PersistentRootedObject> global;
  std::unique_ptr<InterruptTimer> interruptTimer;
  std::unique_ptr<JobReporter> jobReporter;
  std::unique_ptr<RegisteredKinds> kinds;
  int runDepth = 0;
  std::string lastError;
};
