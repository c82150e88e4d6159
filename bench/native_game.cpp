// The engine itself with the benchmark's natives registered after all of its own, for
// bench/native_call_bench.sh, which runs it headless on a game that times native calls.
//
// The program is the engine's main linked with the engine's libraries; the engine's list of
// registrations is wrapped at link time (-Wl,--wrap, see bench/CMakeLists.txt), so the engine
// keeps no code for the benchmark.
//
//   BareNative(a, b)   the addition as a bare SpiderMonkey native: the reference
//   TypedNative(a, b)  the same addition as a typed native of the binder
//   BenchNow()         microseconds of the monotonic clock, for timing short loops
#include <time.h>

#include <vector>

#include <js/Conversions.h>

#include "script/binder.h"
#include "script/registrations.h"
#include "script/script_registry.h"

namespace {

bool BareNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() < 2) {
    JS_ReportErrorASCII(cx, "BareNative called with less than 2 parameters");
    return false;
  }
  int32_t a, b;
  if (!JS::ToInt32(cx, args[0], &a) || !JS::ToInt32(cx, args[1], &b)) return false;
  args.rval().setInt32(a + b);
  return true;
}

bool TypedNative(NativeCall& call, int a, int b) { return call.ReturnInt(a + b); }

bool BenchNow(JSContext* cx, unsigned argc, JS::Value* vp) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  JS::CallArgsFromVp(argc, vp).rval().setDouble(double(now.tv_sec) * 1e6 + now.tv_nsec / 1e3);
  return true;
}

const NativeSpec kBenchFunctions[] = {
    Native("BareNative", BareNative, 2),
    Function<TypedNative>("TypedNative"),
    Native("BenchNow", BenchNow, 0),
};

bool RegisterBenchFunctions(ScriptRegistry& registry) {
  return registry.Functions(kBenchFunctions);
}

}  // namespace

// The engine's EngineScriptRegistrations() (shell/script_registrations.h) under the names the
// linker gives a wrapped symbol.
extern "C" const std::vector<ScriptRegistration>& __real__Z25EngineScriptRegistrationsv();

extern "C" const std::vector<ScriptRegistration>& __wrap__Z25EngineScriptRegistrationsv() {
  static const std::vector<ScriptRegistration> registrations = [] {
    std::vector<ScriptRegistration> all = __real__Z25EngineScriptRegistrationsv();
    all.push_back({"benchmark natives", RegisterBenchFunctions});
    return all;
  }();
  return registrations;
}
