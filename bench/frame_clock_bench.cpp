// The processor time of a script that flips at a limited frame rate, headless: once through
// Screen.flip and the frame clock, once through a copy of the limiter the engine had before,
// which looked at the clock after every millisecond of sleep (the reference). Both present
// through the engine's real path (the built video driver in a window on SDL's offscreen
// driver) and run in one script engine with the engine's registrations, interrupt timer
// included. Started by bench/frame_clock_bench.sh, which lays out the base directory.
//
// Usage: bench_frame_clock_bench [SECONDS [RATE]]   (default 10 seconds at 60 frames)
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/frame_clock.h"
#include "graphics/frame_presenter.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "script/binding.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "shell/script_registrations.h"
#include "shell/window_procedure.h"

namespace {

// ---- The reference: the limiter of Screen.flip before the frame clock ---------------------

struct OldLimiter {
  bool render = true;
  int rate = 0;
  int skipped = 0;
  long long deadline = 0;  // milliseconds x rate
};

OldLimiter oldLimiter;

long long OldNow() { return static_cast<long long>(SDL_GetTicks64()); }

void PresentAndClear() {
  PresentFrame();
  Video().DrawRectangle(0, 0, GetScreenWidth(), GetScreenHeight(), MakeRGBA(0, 0, 0, 255));
}

bool SetOldFrameRate(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "SetOldFrameRate");
  int rate = 0;
  if (!call.Require(1) || !call.Int(0, rate)) return false;
  oldLimiter = OldLimiter();
  oldLimiter.rate = rate < 1 ? 0 : rate;
  oldLimiter.deadline = rate < 1 ? 0 : OldNow() * rate + 1000;
  return call.Done();
}

bool OldFlip(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "OldFlip");
  OldLimiter& limiter = oldLimiter;
  if (limiter.rate == 0) {
    PresentAndClear();
    return call.Done();
  }
  if (limiter.render || limiter.skipped >= 20) {
    PresentAndClear();
    limiter.skipped = 0;
  } else {
    ++limiter.skipped;
  }
  limiter.render = OldNow() * limiter.rate < limiter.deadline;
  if (limiter.render) {
    while (OldNow() * limiter.rate < limiter.deadline) SDL_Delay(1);
  }
  limiter.deadline += 1000;
  return call.Done();
}

const JSFunctionSpec kReferenceFunctions[] = {
    JS_FN("SetOldFrameRate", SetOldFrameRate, 1, 0),
    JS_FN("OldFlip", OldFlip, 0, 0),
    JS_FS_END,
};

// ---- Measuring ------------------------------------------------------------------------------

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const char* const kLoop =
    "function FlipFor(milliseconds, flip) {\n"
    "  var end = Vardel.getTime() + milliseconds, frames = 0;\n"
    "  while (Vardel.getTime() < end) { Screen.filledRectangle(0, 0, 20, 20, white); flip();"
    " ++frames; }\n"
    "  return frames;\n"
    "}\n"
    "var white = new Color(255, 255, 255);\n";

struct Measure {
  double processorSeconds;
  long long frames;
};

bool RunLoop(CScriptEngine& engine, const std::string& setup, const std::string& flip,
             int milliseconds, Measure& measure) {
  const long long framesBefore = GetPresentedFrameCount();
  const double before = ProcessorSeconds();
  const std::string text = setup + " FlipFor(" + std::to_string(milliseconds) + ", " + flip + ");";
  if (!engine.Evaluate(text, "loop.js")) {
    std::fprintf(stderr, "frame_clock_bench: the loop failed: %s\n",
                 engine.GetLastError().c_str());
    return false;
  }
  measure = {ProcessorSeconds() - before, GetPresentedFrameCount() - framesBefore};
  return true;
}

void Print(const char* what, const Measure& measure, int seconds) {
  std::printf("%-52s %8.3f s %9.1f %% %8lld\n", what, measure.processorSeconds,
              100.0 * measure.processorSeconds / seconds, measure.frames);
}

bool StartScreen() {
  InstallWindowProcedure();
  if (!RegisterWindowClass() || !CreateMainWindow()) return false;
  if (!LoadVideoDriver("standard32.so")) return false;
  SwitchResolution(320, 240);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const int rate = argc > 2 ? std::atoi(argv[2]) : 60;
  if (seconds <= 0 || rate <= 0) {
    std::fprintf(stderr, "usage: bench_frame_clock_bench [SECONDS [RATE]]\n");
    return 2;
  }
  if (!StartScreen()) {
    std::fprintf(stderr, "frame_clock_bench: no window or video driver (run it through "
                         "bench/frame_clock_bench.sh)\n");
    return 1;
  }
  FrameClock frameClock;
  RunContext run;
  run.frameClock = &frameClock;
  CScriptEngine engine(run, EngineScriptRegistrations());
  JSContext* cx = engine.GetContext();
  JS::RootedObject global(cx, engine.GetGlobal());
  if (!cx || !JS_DefineFunctions(cx, global, kReferenceFunctions) ||
      !engine.Evaluate(kLoop, "bench.js")) {
    std::fprintf(stderr, "frame_clock_bench: setup failed: %s\n", engine.GetLastError().c_str());
    return 1;
  }

  const std::string rateText = std::to_string(rate);
  Measure reference{}, clock{};
  if (!RunLoop(engine, "SetOldFrameRate(" + rateText + ");", "OldFlip", seconds * 1000,
               reference) ||
      !RunLoop(engine, "Screen.frameRate = " + rateText + ";", "Screen.flip", seconds * 1000,
               clock)) {
    return 1;
  }
  std::printf("%d frames per second for %d s, 320 x 240, headless, in a script loop:\n", rate,
              seconds);
  std::printf("%-52s %10s %11s %8s\n", "", "CPU time", "of a core", "frames");
  Print("reference: the old limiter (1 ms sleeps)", reference, seconds);
  Print("Screen.flip with the frame clock", clock, seconds);
  UnloadVideoDriver();
  DestroyMainWindow();
  return 0;
}
