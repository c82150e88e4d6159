#include "script/script_engine.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>

#include <js/CompilationAndEvaluation.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <js/Stack.h>
#include <jsfriendapi.h>

#include "files/file.h"
#include "host/exits.h"
#include "host/message_pump.h"
#include "script/interrupt_timer.h"
#include "script/script.h"
#include "script/script_registry.h"
#include "script/text_encoding.h"

namespace {

constexpr size_t kMebibyte = 1024 * 1024;
// The collector starts a collection once a zone holds this many megabytes (then it
// scales with the heap); the heap limit below is the hard cap.
constexpr uint32_t kCollectionTriggerMegabytes = 1;
// By default the collector caps its trigger below the heap limit, so a heap that stays
// close to the limit is collected at every new arena and a runaway script crawls for
// minutes before it fails. Letting the trigger reach the limit (100 per cent) makes it
// fail at once with "out of memory".
constexpr uint32_t kIncrementalLimitPercent = 100;
// Stack kept free below the interpreter's recursion limit for natives and the window
// code they call.
constexpr size_t kStackMargin = kMebibyte;
// An unlimited stack reports a size that is no real bound.
constexpr size_t kLargestStack = 16 * kMebibyte;
constexpr int kBranchesPerCollection = 1024;
// What Evaluate and Compile report when the interpreter could not be set up.
constexpr const char* kInitializationFailed = "JavaScript engine initialization failed";

size_t heapLimit = 1024 * kMebibyte;

// SpiderMonkey is initialised once per process, on first use, and shut down at exit when
// no context is left (an exit from inside a script leaves one behind).
struct InterpreterLibrary {
  InterpreterLibrary() : ready(JS_Init()) {}
  ~InterpreterLibrary() {
    if (ready && liveContexts == 0) JS_ShutDown();
  }
  bool ready;
  int liveContexts = 0;
};

InterpreterLibrary& Library() {
  static InterpreterLibrary library;
  return library;
}

const JSClassOps kGlobalClassOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    JS_GlobalObjectTraceHook,
};
const JSClass kGlobalClass = {
    "global", JSCLASS_GLOBAL_FLAGS, &kGlobalClassOps, nullptr, nullptr, nullptr,
};

// The recursion limit of the interpreter, measured from the top of this thread's stack.
size_t NativeStackQuota() {
  size_t stackSize = 8 * kMebibyte;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstacksize(&attributes, &stackSize);
    pthread_attr_destroy(&attributes);
  }
  stackSize = std::min(stackSize, kLargestStack);
  return stackSize > 2 * kStackMargin ? stackSize - kStackMargin : stackSize / 2;
}

// The interpreter's view of 8-bit source text; `characters` must outlive `source`.
bool BorrowSource(JSContext* cx, const std::u16string& characters,
                  JS::SourceText<char16_t>& source) {
  return source.init(cx, characters.data(), characters.size(), JS::SourceOwnership::Borrowed);
}

}  // namespace

// Reports what a promise job leaves behind: the interpreter runs jobs through this hook.
class CScriptEngine::JobReporter final : public js::ScriptEnvironmentPreparer {
public:
  explicit JobReporter(CScriptEngine& script) : script(script) {}
  void invoke(JS::HandleObject global, Closure& closure) override {
    if (!closure(script.context)) script.ReportException();
  }

private:
  CScriptEngine& script;
};

void CScriptEngine::SetHeapLimit(size_t bytes) { heapLimit = bytes; }

CScriptEngine::CScriptEngine(RunContext& run,
                             const std::vector<ScriptRegistration>& registrations)
    : run(run), nativeMemory(heapLimit) {
  if (!Initialize(registrations)) Destroy();
}

CScriptEngine::~CScriptEngine() { Destroy(); }

bool CScriptEngine::Initialize(const std::vector<ScriptRegistration>& registrations) {
  InterpreterLibrary& library = Library();
  if (!library.ready) return false;
  context = JS_NewContext(heapLimit);
  if (!context) return false;
  ++library.liveContexts;
  JS_SetContextPrivate(context, this);
  JS_SetGCParameter(context, JSGC_ALLOCATION_THRESHOLD, kCollectionTriggerMegabytes);
  JS_SetGCParameter(context, JSGC_SMALL_HEAP_INCREMENTAL_LIMIT, kIncrementalLimitPercent);
  JS_SetGCParameter(context, JSGC_LARGE_HEAP_INCREMENTAL_LIMIT, kIncrementalLimitPercent);
  JS_SetNativeStackQuota(context, NativeStackQuota());
  if (!js::UseInternalJobQueues(context)) return false;
  jobReporter = std::make_unique<JobReporter>(*this);
  js::SetScriptEnvironmentPreparer(context, jobReporter.get());
  if (!JS::InitSelfHostedCode(context)) return false;

  JS::RealmOptions options;
  global = std::make_unique<JS::PersistentRootedObject>(
      context,
      JS_NewGlobalObject(context, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
  if (!*global) return false;
  nativeMemory.Attach(context, *global);
  // The context stays in the global's realm for its whole life.
  JS::EnterRealm(context, *global);
  if (!JS::InitRealmStandardClasses(context)) return false;
  return RegisterAll(registrations);
}

bool CScriptEngine::RegisterAll(const std::vector<ScriptRegistration>& registrations) {
  kinds = std::make_unique<RegisteredKinds>();
  ScriptRegistry registry(context, *global, *kinds);
  for (const ScriptRegistration& registration : registrations) {
    if (registration.run(registry)) continue;
    JS_ClearPendingException(context);
    printf("Could not register the script %s\n", registration.name);
    return false;
  }
  JS_AddInterruptCallback(context, InterruptCallback);
  interruptTimer = std::make_unique<InterruptTimer>(context);
  return true;
}

void CScriptEngine::Destroy() {
  if (!context) return;
  interruptTimer.reset();
  kinds.reset();
  if (global && *global) JS::LeaveRealm(context, nullptr);
  global.reset();
  // With the roots gone, one full collection finalizes every wrapped object, so their
  // native resources are released while the engine services are still there.
  JS::PrepareForFullGC(context);
  JS::NonIncrementalGC(context, JS::GCOptions::Normal, JS::GCReason::API);
  JS_DestroyContext(context);
  context = nullptr;
  jobReporter.reset();
  --Library().liveContexts;
}

JSObject* CScriptEngine::GetGlobal() const { return global ? global->get() : nullptr; }

bool CScriptEngine::Evaluate(const std::string& text, const char* fileName) {
  if (!context) {
    lastError = kInitializationFailed;
    return false;
  }
  PumpMessages();
  lastError.clear();
  stopRequested = false;
  JS::RootedValue result(context);
  BeginRun();
  bool evaluated = EvaluateNested(text, fileName, &result);
  return EndRun(evaluated) || lastError.empty();
}

CScriptEngine::QuietNative::QuietNative(CScriptEngine& script)
    : timer(*script.interruptTimer), previous(timer.Quiet()) {}

CScriptEngine::QuietNative::~QuietNative() { timer.EndQuiet(previous); }

void CScriptEngine::BeginRun() {
  ++runDepth;
  interruptTimer->Enter();
}

bool CScriptEngine::EndRun(bool succeeded) {
  if (!succeeded) ReportException();
  if (succeeded && runDepth == 1) {
    bool stoppedBefore = stopRequested;
    js::RunJobs(context);
    succeeded = stoppedBefore || !stopRequested;
  }
  interruptTimer->Leave();
  --runDepth;
  return succeeded;
}

bool CScriptEngine::EvaluateNested(const std::string& text, const char* fileName,
                                   JS::MutableHandleValue result) {
  std::u16string characters = WidenLatin1(text);
  JS::SourceText<char16_t> source;
  if (!BorrowSource(context, characters, source)) return false;
  JS::CompileOptions options(context);
  options.setFileAndLine(fileName, 1);
  return JS::Evaluate(context, options, source, result);
}

bool CScriptEngine::EvaluateFile(const char* path, IFileSystem& fileSystem) {
  std::unique_ptr<IFile> file = fileSystem.Open(path, FILE_READ);
  std::string text;
  if (!file || !ReadWholeFile(*file, text)) {
    lastError = std::string("Could not load file '") + path + "'";
    return false;
  }
  file.reset();
  return Evaluate(text, path);
}

CScript* CScriptEngine::Compile(const std::string& text) {
  if (!context) {
    lastError = kInitializationFailed;
    return nullptr;
  }
  stopRequested = false;
  std::u16string characters = WidenLatin1(text);
  JS::SourceText<char16_t> source;
  JS::CompileOptions options(context);
  JS::RootedScript script(context);
  if (BorrowSource(context, characters, source)) script = JS::Compile(context, options, source);
  if (!script) {
    ReportException();
    return nullptr;
  }
  return new CScript(this, script);
}

void CScriptEngine::ReportError(const std::string& message) {
  JS_ClearPendingException(context);
  JS::AutoFilename fileName;
  unsigned line = 0;
  JS::DescribeScriptedCaller(context, &fileName, &line);
  SetErrorText(fileName.get(), line, message, nullptr);
}

void CScriptEngine::ReportException() {
  if (!JS_IsExceptionPending(context)) return;
  JS::ExceptionStack exception(context);
  JS::ErrorReportBuilder builder(context);
  if (!JS::StealPendingExceptionStack(context, &exception) ||
      !builder.init(context, exception, JS::ErrorReportBuilder::NoSideEffects)) {
    // Only running out of memory gets here; the text must not need more of it.
    JS_ClearPendingException(context);
    SetErrorText(nullptr, 0, "out of memory", nullptr);
    return;
  }
  const JSErrorReport* report = builder.report();
  std::string message = Latin1FromUtf8(builder.toStringResult().c_str());
  std::string sourceLine;
  if (report->linebuf()) sourceLine = Latin1FromUtf16(report->linebuf(), report->linebufLength());
  SetErrorText(report->filename, report->lineno, message,
               report->linebuf() ? &sourceLine : nullptr);
}

void CScriptEngine::SetErrorText(const char* fileName, unsigned line, const std::string& message,
                                 const std::string* sourceLine) {
  std::string text;
  if (message.empty() || message.back() != '\n') {
    bool named = fileName && fileName[0];
    text = std::string("Script error in '") + (named ? fileName : "(no filename)") +
           "', line: " + std::to_string(line) + "\n\n";
  }
  text += message + "\n";
  if (sourceLine) text += *sourceLine + "\n";
  lastError = text;
  stopRequested = true;
  fputs(lastError.c_str(), stdout);
  fflush(stdout);
}

// Stands in for the branch callback: a long script loop pumps window messages and
// collects garbage every 1025 calls, but never while a native runs. It never aborts.
bool CScriptEngine::InterruptCallback(JSContext* cx) {
  CScriptEngine* script = FromContext(cx);
  // Script that a native runs (a conversion's toString, a getter) must not re-enter natives
  // through the window procedure, but a close request still ends the process.
  if (!script->gcAllowed) {
    CloseIfRequested();
    return true;
  }
  // The callback comes from a timer every millisecond, not from every loop back-edge, so
  // window messages are handled on every call to keep the window responsive; the full
  // collection still waits for every 1025th call.
  PumpMessages();
  if (script->branchCount++ >= kBranchesPerCollection) {
    JS_GC(cx);
    script->branchCount = 0;
  }
  return true;
}
