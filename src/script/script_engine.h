#pragma once
// CScriptEngine: the JavaScript interpreter of one run of a game (SpiderMonkey 102).
// It registers every script class, object, function and constant, evaluates source text,
// compiles CScripts, and keeps the last error text and the stop and collection flags.
#include <jsapi.h>

#include <memory>
#include <string>

class IEngine;
class IFileSystem;
class CScript;
class InterruptTimer;

// State of Screen.frameRate and Screen.flip, kept per script engine.
struct FrameRateLimiter {
  bool render = true;
  int rate = 0;
  int skipped = 0;
  long long deadline = 0;  // milliseconds x rate
};

class CScriptEngine {
public:
  explicit CScriptEngine(IEngine* engine);
  ~CScriptEngine();
  CScriptEngine(const CScriptEngine&) = delete;
  CScriptEngine& operator=(const CScriptEngine&) = delete;

  // Runs text in the global scope. True on success, and also when the script stopped
  // itself without an error (lastError empty).
  bool Evaluate(const std::string& text, const char* fileName);
  bool EvaluateFile(const char* path, IFileSystem& fileSystem);
  // Compiles without a file name; null on failure (lastError holds the report).
  CScript* Compile(const std::string& text);

  const std::string& GetLastError() const { return lastError; }
  void SetLastError(const std::string& text) { lastError = text; }

  IEngine* GetEngine() const { return engine; }
  JSContext* GetContext() const { return context; }
  JSObject* GetGlobal() const;

  bool stopRequested = false;
  bool gcAllowed = true;
  int branchCount = 0;
  int evaluationDepth = 0;
  FrameRateLimiter frameRate;

  // The engine whose interpreter context is `cx`.
  static CScriptEngine* FromContext(JSContext* cx) {
    return static_cast<CScriptEngine*>(JS_GetContextPrivate(cx));
  }

  // Formats `message` as the error reporter does (file and line of the calling script),
  // stores it as lastError, sets stopRequested and prints it.
  void ReportError(const std::string& message);

private:
  friend class CScript;
  bool Initialize();
  void RegisterAll();
  void ReportException();
  static bool InterruptCallback(JSContext* cx);

  IEngine* engine;
  JSContext* context = nullptr;
  std::unique_ptr<JS::PersistentRootedObject> global;
  std::unique_ptr<InterruptTimer> interruptTimer;
  std::string lastError;
};
