// The cost of the native-call protocol: a script loop calls a two-integer native written
// with NativeCall (count check, two conversions, gcAllowed, stopRequested) and the same
// addition written as a bare SpiderMonkey native. Prints both and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include "script/binding.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "shell/script_registrations.h"

namespace {

constexpr int kCallsPerLoop = 100000;

bool EngineAdd(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "EngineAdd");
  int a, b;
  if (!call.Require(2) || !call.Int(0, a) || !call.Int(1, b)) return false;
  return call.ReturnInt(a + b);
}

bool BareAdd(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() < 2) {
    JS_ReportErrorASCII(cx, "BareAdd called with less than 2 parameters");
    return false;
  }
  int32_t a, b;
  if (!JS::ToInt32(cx, args[0], &a) || !JS::ToInt32(cx, args[1], &b)) return false;
  args.rval().setInt32(a + b);
  return true;
}

const JSFunctionSpec kFunctions[] = {
    JS_FN("EngineAdd", EngineAdd, 2, 0),
    JS_FN("BareAdd", BareAdd, 2, 0),
    JS_FS_END,
};

const char* const kLoops =
    "function EngineLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) s = EngineAdd(s & 1023, i);\n"
    "  return s;\n"
    "}\n"
    "function BareLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) s = BareAdd(s & 1023, i);\n"
    "  return s;\n"
    "}\n";

// One interpreter for the whole process, made by main: SpiderMonkey allows one context per
// thread.
CScriptEngine* engine = nullptr;

bool SetUpEngine() {
  JSContext* cx = engine->GetContext();
  if (!cx) return false;
  JS::RootedObject global(cx, engine->GetGlobal());
  return JS_DefineFunctions(cx, global, kFunctions) && engine->Evaluate(kLoops, "bench.js");
}

void RunLoop(benchmark::State& state, const char* loop) {
  JSContext* cx = engine->GetContext();
  JS::RootedObject global(cx, engine->GetGlobal());
  JS::RootedValueArray<1> arguments(cx);
  arguments[0].setInt32(kCallsPerLoop);
  JS::RootedValue result(cx);
  for (auto _ : state) {
    if (!JS_CallFunctionName(cx, global, loop, arguments, &result)) {
      state.SkipWithError("the script loop failed");
      break;
    }
    benchmark::DoNotOptimize(result.get().asRawBits());
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_NativeCall(benchmark::State& state) { RunLoop(state, "EngineLoop"); }
void BM_BareNative(benchmark::State& state) { RunLoop(state, "BareLoop"); }
BENCHMARK(BM_NativeCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareNative)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps the real time per iteration of each benchmark.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      nanosecondsPerLoop[run.benchmark_name()] = run.GetAdjustedRealTime() * 1000.0;
    }
  }
  std::map<std::string, double> nanosecondsPerLoop;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The loops need no engine services, so the run context offers none.
  RunContext run;
  auto scriptEngine = std::make_unique<CScriptEngine>(run, EngineScriptRegistrations());
  engine = scriptEngine.get();
  if (!SetUpEngine()) {
    fprintf(stderr, "binding_bench: setup failed: %s\n", engine->GetLastError().c_str());
    return 1;
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& loops = reporter.nanosecondsPerLoop;
  auto protocol = loops.find("BM_NativeCall");
  auto bare = loops.find("BM_BareNative");
  if (protocol != loops.end() && bare != loops.end()) {
    double engineCall = protocol->second / kCallsPerLoop;
    double bareCall = bare->second / kCallsPerLoop;
    printf("NativeCall native: %.2f ns per call\n", engineCall);
    printf("bare native:       %.2f ns per call\n", bareCall);
    printf("ratio:             %.2f (goal: at most 1.5)\n", engineCall / bareCall);
  }
  benchmark::Shutdown();
  return 0;
}
