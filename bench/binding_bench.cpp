// The cost of the binding protocol outside a game: script loops call a two-integer addition
// written as a typed native of the binder, written by hand on NativeCall, and written as a
// bare SpiderMonkey native (the reference); and they make Colors, Surfaces and plain script
// objects (new P(r, g, b, a), the reference of object creation). Prints each figure beside its
// reference. bench/native_call_bench.sh measures the same inside a running game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include "script/binder.h"
#include "script/binding.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "script/script_registry.h"
#include "shell/script_registrations.h"

namespace {

// The loop scripts get this number as n, and RunLoop divides the measured time by the same number,
// so changing it here keeps both in step. The sums stay small too: s & 1023 is at most 1023 and i
// at most 99999, so no addition exceeds 101022.
constexpr int kCallsPerLoop = 100000;

// The parameters arrive as ready C++ ints, so all checking and conversion happens in the wrapper
// that Function<TypedAdd> makes. That wrapper is what the comparison with BareAdd measures.
bool TypedAdd(NativeCall& call, int a, int b) { return call.ReturnInt(a + b); }

bool HandWrittenAdd(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "HandWrittenAdd");
  int a, b;
  // The chain stops at the first step that fails, so a and b are read only when both have been
  // filled.
  if (!call.Require(2) || !call.Int(0, a) || !call.Int(1, b)) return false;
  return call.ReturnInt(a + b);
}

bool BareAdd(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The count comes first because args[0] and args[1] may only be read when the caller passed
  // them. The reported error stays pending on cx, and returning false hands it to the script as an
  // exception.
  if (args.length() < 2) {
    JS_ReportErrorASCII(cx, "BareAdd called with less than 2 parameters");
    return false;
  }
  int32_t a, b;
  // ToInt32 can run script code for an object argument and so can fail. It leaves its own
  // exception pending, which is why nothing is reported here.
  if (!JS::ToInt32(cx, args[0], &a) || !JS::ToInt32(cx, args[1], &b)) return false;
  args.rval().setInt32(a + b);
  return true;
}

// The names are the ones the loops in kLoops call. A name that doesn't match passes setup, since a
// function body looks it up only when run, and then shows as a failed benchmark.
const NativeSpec kFunctions[] = {
    Function<TypedAdd>("TypedAdd"),
    Native("HandWrittenAdd", HandWrittenAdd, 2),
    Native("BareAdd", BareAdd, 2),
};

// The compiler still allocates the objects of these loops (a loop that reads a field of each
// costs the same).
const char* const kLoops =
    "function P(r, g, b, a) { this.red = r; this.green = g; this.blue = b; this.alpha = a; }\n"
    "var black = new Color(0, 0, 0);\n"
    "var surface = new Surface(64, 64, black);\n"
    "function TypedLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) s = TypedAdd(s & 1023, i);\n"
    "  return s;\n"
    "}\n"
    "function HandWrittenLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) s = HandWrittenAdd(s & 1023, i);\n"
    "  return s;\n"
    "}\n"
    "function BareLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) s = BareAdd(s & 1023, i);\n"
    "  return s;\n"
    "}\n"
    "function PlainObjectLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) { var made = new P(i & 255, 2, 3, 4); s += 1; }\n"
    "  return s;\n"
    "}\n"
    "function ColorLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) { var made = new Color(i & 255, 2, 3, 4); s += 1; }\n"
    "  return s;\n"
    "}\n"
    "function ColorReadLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) s += new Color(i & 255, 2, 3, 4).red;\n"
    "  return s;\n"
    "}\n"
    "function ColorAtLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n; i++) { var made = surface.colorAt(i & 63, (i >> 6) & 63); s += 1; }\n"
    "  return s;\n"
    "}\n"
    "function SurfaceLoop(n) {\n"
    "  var s = 0;\n"
    "  for (var i = 0; i < n / 10; i++) { var made = new Surface(16, 16, black); s += 1; }\n"
    "  return s;\n"
    "}\n";

// One interpreter for the whole process, made by main: SpiderMonkey allows one context per
// thread.
CScriptEngine* engine = nullptr;

// The top level of kLoops runs at once and makes a Color and a Surface, so both constructors must
// already exist in the engine. It also defines the loop functions on the global object, where
// RunLoop finds them by name.
bool SetUpEngine() {
  JSContext* cx = engine->GetContext();
  if (!cx) return false;
  JS::RootedObject global(cx, engine->GetGlobal());
  ScriptRegistry registry(cx, global, engine->Kinds());
  return registry.Functions(kFunctions) && engine->Evaluate(kLoops, "bench.js");
}

// Runs the script function `loop` over kCallsPerLoop iterations (new Surface: a tenth).
void RunLoop(benchmark::State& state, const char* loop, int calls = kCallsPerLoop) {
  JSContext* cx = engine->GetContext();
  JS::RootedObject global(cx, engine->GetGlobal());
  // The loops allocate, so a garbage collection may run during a call. Rooting keeps the global,
  // argument and result valid across it.
  JS::RootedValueArray<1> arguments(cx);
  // The script always gets the full count. `calls` only scales the reported rate, so it must equal
  // the iterations the loop really makes.
  arguments[0].setInt32(kCallsPerLoop);
  JS::RootedValue result(cx);
  for (auto _ : state) {
    if (!JS_CallFunctionName(cx, global, loop, arguments, &result)) {
      // SkipWithError doesn't leave the loop by itself, hence the break. The run is then marked as
      // failed, and RecordingReporter leaves it out.
      state.SkipWithError("the script loop failed");
      break;
    }
    benchmark::DoNotOptimize(result.get().asRawBits());
  }
  // This yields the items_per_second counter from which RecordingReporter derives its figures.
  state.SetItemsProcessed(state.iterations() * calls);
}

void BM_BareNative(benchmark::State& state) { RunLoop(state, "BareLoop"); }
void BM_TypedNative(benchmark::State& state) { RunLoop(state, "TypedLoop"); }
void BM_HandWrittenNative(benchmark::State& state) { RunLoop(state, "HandWrittenLoop"); }
void BM_NewPlainObject(benchmark::State& state) { RunLoop(state, "PlainObjectLoop"); }
void BM_NewColor(benchmark::State& state) { RunLoop(state, "ColorLoop"); }
void BM_NewColorRead(benchmark::State& state) { RunLoop(state, "ColorReadLoop"); }
void BM_ColorAt(benchmark::State& state) { RunLoop(state, "ColorAtLoop"); }
void BM_NewSurface(benchmark::State& state) {
  // SurfaceLoop divides n by 10 itself: 100000 becomes 10000 surfaces, the count given here.
  RunLoop(state, "SurfaceLoop", kCallsPerLoop / 10);
}
// Registration runs before main, while `engine` is still null. That works because the bodies use
// it only once main starts the benchmarks.
BENCHMARK(BM_BareNative)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedNative)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenNative)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewPlainObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewColor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewColorRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColorAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewSurface)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps the nanoseconds per item of each benchmark.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      auto items = run.counters.find("items_per_second");
      // A rate of 50,000,000 items per second becomes 20 ns. Working from the rate makes the
      // figure independent of the microsecond unit chosen above.
      if (items != run.counters.end()) nanoseconds[run.benchmark_name()] = 1e9 / items->second;
    }
  }
  std::map<std::string, double> nanoseconds;
};

// Prints nothing if either figure is absent, as when a filter left a benchmark out or its loop
// failed. A goal of 0 means no verdict.
void PrintBeside(const std::map<std::string, double>& figures, const char* ours,
                 const char* reference, const char* what, double goal) {
  auto our = figures.find(ours);
  auto their = figures.find(reference);
  if (our == figures.end() || their == figures.end()) return;
  // With 30 ns against 20 ns the ratio is 1.50, which just meets a goal of 1.5. The unrounded
  // ratio is compared, so 1.504 prints as x1.50 and still misses.
  double ratio = our->second / their->second;
  printf("%-34s %8.1f ns, x%.2f of %s (%.1f ns)", what, our->second, ratio, reference,
         their->second);
  if (goal > 0) printf(", goal at most x%.1f: %s", goal, ratio <= goal ? "met" : "MISSED");
  printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize removes the flags it knows from argv, so the next check sees only the leftovers.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The loops need no engine services, so the run context offers none.
  RunContext run;
  auto scriptEngine = std::make_unique<CScriptEngine>(run, EngineScriptRegistrations());
  // `engine` only borrows the object. Locals are destroyed in reverse order, so the script engine
  // goes before the run context it was built with.
  engine = scriptEngine.get();
  if (!SetUpEngine()) {
    fprintf(stderr, "binding_bench: setup failed: %s\n", engine->GetLastError().c_str());
    return 1;
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& figures = reporter.nanoseconds;
  printf("\nPer call or object, outside a running game (reference: bare native, new P):\n");
  PrintBeside(figures, "BM_TypedNative", "BM_BareNative", "typed native", 1.5);
  PrintBeside(figures, "BM_HandWrittenNative", "BM_BareNative", "native written on NativeCall",
              0);
  PrintBeside(figures, "BM_NewColor", "BM_NewPlainObject", "new Color", 5);
  PrintBeside(figures, "BM_NewColorRead", "BM_NewPlainObject", "new Color, then .red", 0);
  PrintBeside(figures, "BM_ColorAt", "BM_NewPlainObject", "surface.colorAt", 5);
  auto surface = figures.find("BM_NewSurface");
  // This goal is an absolute time, not a ratio, and exactly 1000 ns misses it.
  if (surface != figures.end()) {
    printf("%-34s %8.1f ns, goal under 1000 ns: %s\n", "new Surface(16, 16, color)",
           surface->second, surface->second < 1000 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
