// The script engine's life: constants, files, compiled scripts, runaway scripts, the
// periodic collection and the finalization of every wrapped object at the end.
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include <js/GCAPI.h>
#include <js/Interrupt.h>

#include "files/file.h"
#include "script/script.h"
#include "script/script_fixture.h"

namespace {

TEST_F(ScriptTest, ConstantsAreReadOnlyPermanentAndHidden) {
  EXPECT_EQ(Value("KEY_ESCAPE"), "1");
  EXPECT_EQ(Value("KEY_NUM_9"), "90");
  EXPECT_EQ(Value("SCRIPT_ON_LEAVE_MAP_WEST"), "5");
  EXPECT_EQ(Value("COMMAND_MOVE_WEST"), "13");
  // Outside strict mode an assignment to a read-only property is ignored without an error, so the
  // function runs on and reads the old value.
  EXPECT_EQ(Value("(function () { KEY_A = 5; return KEY_A; })()"), "29");
  EXPECT_EQ(Value("(delete KEY_A) + ' ' + KEY_A"), "false 29");
  // for-in visits enumerable names only; `this` is the global object in a plain function call.
  EXPECT_EQ(Value("(function () { for (var name in this) if (name == 'BLEND') return 1; "
                  "return 0; })()"),
            "0");
  // Every constant name is upper case; count those the global holds.
  EXPECT_EQ(Value("Object.getOwnPropertyNames(this).filter(function (name) {"
                  "  var d = Object.getOwnPropertyDescriptor(this, name);"
                  "  return /^[A-Z][A-Z0-9_]*$/.test(name) && typeof d.value == 'number' &&"
                  "      !d.writable && !d.configurable && !d.enumerable;"
                  "}, this).length"),
            "147");
}

// Serves the texts in `files` by exact path and ignores the mode; an unknown path opens as null,
// which EvaluateFile must turn into its error.
class MemoryFileSystem : public IFileSystem {
public:
  std::unique_ptr<IFile> Open(const char* path, int mode) override;
  const char* GetName() const override { return "memory"; }
  std::map<std::string, std::string> files;
};

class MemoryFile : public IFile {
public:
  // The file owns its copy of the text, so it does not depend on the map entry it was opened from.
  explicit MemoryFile(std::string content) : content(std::move(content)) {}
  // Gives at most what is left: with 27 bytes and the position at 20, a request for 100 copies 7,
  // and the next one returns 0.
  int Read(void* buffer, int count) override {
    int available = std::min<int>(count, content.size() - position);
    memcpy(buffer, content.data() + position, available);
    position += available;
    return available;
  }
  int Write(const void*, int) override { return 0; }
  int Size() override { return content.size(); }
  int Tell() override { return position; }
  void Seek(int to) override { position = to; }

private:
  std::string content;
  int position = 0;
};

std::unique_ptr<IFile> MemoryFileSystem::Open(const char* path, int mode) {
  auto found = files.find(path);
  if (found == files.end()) return nullptr;
  return std::make_unique<MemoryFile>(found->second);
}

TEST_F(ScriptTest, EvaluateFileReadsUpToTheFirstZeroByte) {
  MemoryFileSystem fileSystem;
  // The explicit length keeps what follows the zero byte: 15 characters of script, the zero and 11
  // more make 27. If the tail were compiled too, it would be a syntax error.
  fileSystem.files["scripts/main.js"] = std::string("var loaded = 7;\0 not script", 27);
  EXPECT_TRUE(script.EvaluateFile("scripts/main.js", fileSystem));
  EXPECT_EQ(Value("loaded"), "7");
  EXPECT_FALSE(script.EvaluateFile("scripts/missing.js", fileSystem));
  EXPECT_EQ(script.GetLastError(), "Could not load file 'scripts/missing.js'");
}

// Compile hands its caller one reference. The AddRef and Release pair must leave that one intact,
// and the Release at the end gives it up.
TEST_F(ScriptTest, CompiledScriptRunsWhileReferenced) {
  CScript* compiled = script.Compile("var runs = (typeof runs == 'number') ? runs + 1 : 1;");
  ASSERT_NE(compiled, nullptr);
  compiled->AddRef();
  compiled->Release();
  JS_GC(cx);  // the rooted script survives a collection
  // Starts as true so that the check below proves Execute wrote false.
  bool stop = true;
  EXPECT_TRUE(compiled->Execute(stop));
  EXPECT_FALSE(stop);
  EXPECT_TRUE(compiled->Execute(stop));
  // Both executions work on the same global object, so the second finds the count of the first.
  EXPECT_EQ(Value("runs"), "2");
  EXPECT_FALSE(compiled->IsRunning());
  compiled->Release();
}

// Natives are plain functions without a fixture, so the test and ReleaseRunningScript share these
// two through globals.
CScript* runningScript = nullptr;
bool sawRunning = false;

bool ReleaseRunningScript(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ReleaseRunningScript");
  // Read before the Release, since the pointer must not be used once the reference is given up.
  sawRunning = runningScript->IsRunning();
  runningScript->Release();  // the owner's last reference
  return call.Done();
}

// The native drops the only outside reference in the middle of Execute, so Execute itself has to
// keep the script alive until the second statement has run. The test calls no Release of its own
// and does not touch runningScript afterwards, because its reference is already gone.
TEST_F(ScriptTest, ScriptReleasedWhileRunningFinishesItsRun) {
  const JSFunctionSpec natives[] = {JS_FN("ReleaseRunningScript", ReleaseRunningScript, 0, 0),
                                    JS_FS_END};
  Define(natives);
  runningScript = script.Compile("ReleaseRunningScript(); var after = 'still running';");
  ASSERT_NE(runningScript, nullptr);
  bool stop = true;
  EXPECT_TRUE(runningScript->Execute(stop));
  EXPECT_TRUE(sawRunning);
  EXPECT_EQ(Value("after"), "still running");
}

TEST_F(ScriptTest, RunawayRecursionIsAScriptError) {
  EXPECT_FALSE(Run("function down(n) { return down(n + 1) + 1; }\ndown(0);", "deep.js"));
  const std::string& error = script.GetLastError();
  // rfind from position 0 can match only at the start, so this checks the prefix. The line is 1,
  // where `down` calls itself, not 2, where the first call stands.
  EXPECT_EQ(error.rfind("Script error in 'deep.js', line: 1\n\n", 0), 0u) << error;
  EXPECT_NE(error.find("too much recursion"), std::string::npos) << error;
  EXPECT_TRUE(Run("var fine = 1;"));  // the engine goes on
}

TEST(ScriptHeapTest, ExhaustedHeapEndsTheScriptNotTheProcess) {
  RunContext run;
  // The limit is static and counts for engines made after it is set: this engine gets 32 MiB, and
  // the value is put back to 1 GiB right after its construction so that later tests are not held
  // to the small one.
  CScriptEngine::SetHeapLimit(32 * 1024 * 1024);
  {
    CScriptEngine script(run, ScriptLayerRegistrations());
    CScriptEngine::SetHeapLimit(1024u * 1024 * 1024);
    ASSERT_NE(script.GetContext(), nullptr);
    EXPECT_FALSE(script.Evaluate("var hoard = [];\nfor (;;) hoard.push({ n: hoard.length });",
                                 "hoard.js"));
    EXPECT_NE(script.GetLastError().find("out of memory"), std::string::npos)
        << script.GetLastError();
    // The array is still reachable through the global after the failure; dropping it also shows
    // that the engine takes further scripts.
    EXPECT_TRUE(script.Evaluate("hoard = null;", "release.js"));
  }
}

// Lets a script watch the engine's own count of major collections, which changes only when one has
// run.
bool MajorCollections(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "MajorCollections");
  return call.ReturnNumber(JS_GetGCParameter(cx, JSGC_MAJOR_GC_NUMBER));
}

// The bound of 2e9 spins keeps the loop from running forever if no collection comes; the count
// would then still equal `start` and the last check would fail.
TEST_F(ScriptTest, LongLoopOutsideNativesCollects) {
  const JSFunctionSpec natives[] = {JS_FN("MajorCollections", MajorCollections, 0, 0),
                                    JS_FS_END};
  Define(natives);
  // The loop allocates nothing, so only the periodic collection can end it.
  EXPECT_TRUE(Run("var start = MajorCollections(), spins = 0;\n"
                  "while (MajorCollections() == start && spins < 2e9) ++spins;"));
  EXPECT_EQ(Value("MajorCollections() > start"), "true");
}

// Whether the interrupt timer asks for the interrupt callback while a native sleeps 30 ms
// (30 of its periods): inside a quiet native, in a run nested in it, and after it.
struct QuietRecord {
  int interrupts = 0;
  bool quiet = false, nested = false, after = false;
};
QuietRecord quietRecord;

// Returning true lets the interrupted script go on; false would end it.
bool CountInterrupt(JSContext*) {
  ++quietRecord.interrupts;
  return true;
}

// JS_CheckForInterrupt runs the callbacks only if an interrupt has been requested, so a count
// above 0 after the sleep means that the timer asked for one. Resetting the count first keeps the
// three measurements apart.
bool AskedWhileSleeping(JSContext* cx) {
  quietRecord.interrupts = 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  JS_CheckForInterrupt(cx);
  return quietRecord.interrupts > 0;
}

bool NestedSleep(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "NestedSleep");
  quietRecord.nested = AskedWhileSleeping(cx);
  return call.Done();
}

// Takes the three measurements in order. The guard's scope covers the first sleep and the nested
// script, whose NestedSleep must be interrupted although the guard is still alive; the last sleep
// comes after the guard is gone and shows that interrupts return.
bool QuietSleeps(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "QuietSleeps");
  {
    const CScriptEngine::QuietNative quiet(*call.script);
    quietRecord.quiet = AskedWhileSleeping(cx);
    CScript* nested = call.script->Compile("NestedSleep();");
    bool stop = false;
    if (!nested || !nested->Execute(stop)) return call.Fail("the nested run failed");
    nested->Release();
  }
  quietRecord.after = AskedWhileSleeping(cx);
  return call.Done();
}

TEST_F(ScriptTest, AQuietNativeIsNotInterruptedButItsNestedRunsAre) {
  const JSFunctionSpec natives[] = {JS_FN("QuietSleeps", QuietSleeps, 0, 0),
                                    JS_FN("NestedSleep", NestedSleep, 0, 0), JS_FS_END};
  Define(natives);
  // Added after the engine is set up, so it counts alongside any callback the engine has of its
  // own.
  ASSERT_TRUE(JS_AddInterruptCallback(cx, CountInterrupt));
  ASSERT_TRUE(Run("QuietSleeps();")) << script.GetLastError();
  EXPECT_FALSE(quietRecord.quiet);
  EXPECT_TRUE(quietRecord.nested);
  EXPECT_TRUE(quietRecord.after);
}

int finalizedRecords = 0;

// The destructor is the only place that counts, so finalizedRecords tells how many records were
// really destroyed, not how many objects were made.
struct CountedRecord {
  ~CountedRecord() { ++finalizedRecords; }
};

// The seventh entry is the finalize hook, which the collector calls when an object of the class
// dies.
const JSClassOps kCountedOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, FinalizeWrapped<CountedRecord>, nullptr,
                                nullptr, nullptr};
const JSClass kCountedClass = {"Counted", kWrappedClassFlags, &kCountedOps,
                               nullptr,   nullptr,            nullptr};

bool MakeCounted(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "MakeCounted");
  JS::RootedObject object(cx, JS_NewObject(cx, &kCountedClass));
  if (!object) return call.Fail("MakeCounted() failed");
  // The record is made only once the object exists, so a failed creation leaves none behind. From
  // here on the object's finalizer is responsible for it.
  JS::SetReservedSlot(object, kWrappedRecordSlot, JS::PrivateValue(new CountedRecord));
  return call.ReturnObject(object);
}

TEST(ScriptFinalizeTest, EveryWrappedObjectIsFinalizedWithTheEngine) {
  RunContext run;
  // The counter is a global, so a repeated run of the test must start from 0 again.
  finalizedRecords = 0;
  {
    CScriptEngine script(run, ScriptLayerRegistrations());
    JSContext* cx = script.GetContext();
    ASSERT_NE(cx, nullptr);
    // Declared after the engine and so destroyed before it: a root must be gone before its context
    // is.
    JS::RootedObject global(cx, script.GetGlobal());
    const JSFunctionSpec natives[] = {JS_FN("MakeCounted", MakeCounted, 0, 0), JS_FS_END};
    ASSERT_TRUE(JS_DefineFunctions(cx, global, natives));
    ASSERT_TRUE(script.Evaluate("var kept = [];\n"
                                "for (var i = 0; i < 100; ++i) kept.push(MakeCounted());\n"
                                "var held = { inner: MakeCounted() };",
                                "make.js"));
    CScript* compiled = script.Compile("kept.push(MakeCounted());");
    ASSERT_NE(compiled, nullptr);
    bool stop;
    ASSERT_TRUE(compiled->Execute(stop));
    compiled->Release();
    // The objects are still reachable through `kept` and `held`, so they cannot all have been
    // finalized while the engine lives.
    EXPECT_LT(finalizedRecords, 102);
  }
  // 100 from the loop, one inside `held` and one from the compiled script make 102; the inner
  // block has ended, so the engine is gone by now.
  EXPECT_EQ(finalizedRecords, 102);
}

}  // namespace
