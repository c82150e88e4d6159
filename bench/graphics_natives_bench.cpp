// The cost of the graphics natives inside a running game, beside the fastest equivalents a
// user could write: bare SpiderMonkey natives doing the same work by hand, and a plain
// script constructor for the objects made.
//
//   bench_graphics_natives_bench [BASE_DIRECTORY]   (default: ../dist beside the program)
//
// The game runs as the engine runs one: the engine's script engine with every registration
// of the engine (interrupt timer and collections on), the video driver of the base directory
// on a 320 x 240 screen (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), and a
// frame clock, with Screen.flip between the measurements. The bare natives cannot be put
// into the engine's own program, so this program builds the same parts and adds them.
//
// Every case is timed over a loop of calls; one round times each case once, the order
// turning from round to round, and ROUNDS rounds (15 unless the environment says otherwise)
// follow one round of warming up; CASE=name runs one case alone (for a profiler). Printed:
// the median nanoseconds per call, the range, and each goal with the figure it sets.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include "graphics/color_script.h"
#include "graphics/frame_clock.h"
#include "graphics/image_script.h"
#include "graphics/pixels/raster.h"
#include "graphics/surface.h"
#include "graphics/surface_script.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "script/binding.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "script/script_registry.h"
#include "shell/script_registrations.h"

namespace {

FrameClock* frameClock = nullptr;

double MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// BenchClock(): microseconds, for the script's own timing.
bool BenchClock(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setDouble(MonotonicMicroseconds());
  return true;
}

// surface.point(x, y, colour) by hand: `this`, two integers, a colour, the bounds, the pixel.
bool BarePoint(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CSurface* surface = WrappedKind<CSurface>::Unwrap(cx, args.thisv());
  int32_t x, y;
  if (!surface || args.length() < 3 || !JS::ToInt32(cx, args[0], &x) ||
      !JS::ToInt32(cx, args[1], &y)) {
    return false;
  }
  const RGBA color = ArgColor(cx, args[2]);
  if (!surface->Contains(x, y)) return false;
  DrawPoint(surface->GetCanvas(), x, y, color, surface->GetBlendMode());
  args.rval().setUndefined();
  return true;
}

// Screen.blit(image, x, y) by hand: the count, the frame clock, the image, two integers.
bool BareBlit(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() < 3) return false;
  args.rval().setUndefined();
  if (!frameClock->IsDrawing()) return true;
  VideoImage image = GetImageOf(args[0]);
  int32_t x, y;
  if (!image || !JS::ToInt32(cx, args[1], &x) || !JS::ToInt32(cx, args[2], &y)) return false;
  Video().BlitImage(image, x, y, BLEND);
  return true;
}

// A native that does nothing, for scale.
bool BareEmpty(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

const JSFunctionSpec kBenchFunctions[] = {
    JS_FN("BenchClock", BenchClock, 0, 0),
    JS_FN("BarePoint", BarePoint, 3, 0),
    JS_FN("BareBlit", BareBlit, 3, 0),
    JS_FN("BareEmpty", BareEmpty, 0, 0),
    JS_FS_END,
};

bool RegisterBenchFunctions(ScriptRegistry& registry) {
  return JS_DefineFunctions(registry.cx, registry.global, kBenchFunctions);
}

// The game. Each case: the calls per sample, a setup outside the timing, and the loop. The
// results escape into `sink`, so that no call or object can be optimised away.
const char kGame[] = R"js(
function P(r, g, b, a) { this.red = r; this.green = g; this.blue = b; this.alpha = a; }
var white = new Color(255, 255, 255), black = new Color(0, 0, 0);
var surface = new Surface(64, 64, black);
surface.barePoint = BarePoint;
var image = new Surface(16, 16, white).createImage();
var sink = null;

function drawing() { Screen.frameRate = 0; }
// A frame that ends late makes the frame clock skip the next one.
function skipping() {
  Screen.frameRate = 1000;
  var start = BenchClock();
  while (BenchClock() - start < 3000) {}
  Screen.flip();
}

var cases = [
  ["surface.point", 200000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = surface.point(i & 63, (i >> 6) & 63, white);
  }],
  ["bare point", 200000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = surface.barePoint(i & 63, (i >> 6) & 63, white);
  }],
  ["Screen.blit off-screen", 200000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = Screen.blit(image, -100, -100 - (i & 7));
  }],
  ["bare blit off-screen", 200000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = BareBlit(image, -100, -100 - (i & 7));
  }],
  ["Screen.blit skipped", 200000, skipping, function (n) {
    for (var i = 0; i < n; ++i) sink = Screen.blit(image, 10, 10 + (i & 7));
  }],
  ["bare blit skipped", 200000, skipping, function (n) {
    for (var i = 0; i < n; ++i) sink = BareBlit(image, 10, 10 + (i & 7));
  }],
  ["new Color", 100000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = new Color(i & 255, 2, 3, 4);
  }],
  ["colorAt", 100000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = surface.colorAt(i & 63, 5);
  }],
  ["new P", 100000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = new P(i & 255, 2, 3, 4);
  }],
  ["new Surface(16, 16, colour)", 10000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = new Surface(16, 16, white);
  }],
  ["empty bare native", 200000, drawing, function (n) {
    for (var i = 0; i < n; ++i) sink = BareEmpty(i, i, white);
  }],
];

// Nanoseconds per call of each case (or of the one named `only`), one line per case: its
// name, a tab, the samples.
function game(rounds, only) {
  if (only) cases = cases.filter(function (test) { return test[0] == only; });
  var samples = cases.map(function () { return []; });
  for (var round = -1; round < rounds; ++round) {
    for (var k = 0; k < cases.length; ++k) {
      // The order turns by one case each round and runs backwards every other round, so
      // that each case and its reference take turns at running first.
      var step = round % 2 == 0 ? k : cases.length - 1 - k;
      var c = (step + Math.max(round, 0)) % cases.length;
      var test = cases[c];
      test[2]();
      var start = BenchClock();
      test[3](test[1]);
      var perCall = (BenchClock() - start) * 1000 / test[1];
      drawing();
      Screen.flip();
      if (round >= 0) samples[c].push(perCall);
    }
  }
  return cases.map(function (test, c) { return test[0] + "\t" + samples[c].join(" "); })
      .join("\n");
}
)js";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The samples of one case in round order, and their median and range.
struct Figures {
  std::vector<double> samples;
  double median, low, high;
};

Figures Summarise(const std::vector<double>& samples) {
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  return Figures{samples, Median(samples), *low, *high};
}

// The median over the rounds of each round's ratio: a case and its reference run close
// together in every round, so a change of the machine's speed between rounds cancels out.
double MedianRatio(const Figures& ours, const Figures& reference) {
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.samples.size() && i < reference.samples.size(); ++i) {
    ratios.push_back(ours.samples[i] / reference.samples[i]);
  }
  return Median(ratios);
}

std::map<std::string, Figures> ParseResults(const std::string& text) {
  std::map<std::string, Figures> figures;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::istringstream numbers(line.substr(tab + 1));
    std::vector<double> samples;
    for (double sample; numbers >> sample;) samples.push_back(sample);
    if (!samples.empty()) figures[line.substr(0, tab)] = Summarise(samples);
  }
  return figures;
}

// The rows printed, by case name.
const struct {
  const char* name;
  const char* label;
} kRows[] = {
    {"surface.point", "surface.point(x, y, colour)"},
    {"bare point", "  bare native doing the same"},
    {"Screen.blit off-screen", "Screen.blit(image) drawn off-screen"},
    {"bare blit off-screen", "  bare native doing the same"},
    {"Screen.blit skipped", "Screen.blit(image) while the frame is skipped"},
    {"bare blit skipped", "  bare native doing the same"},
    {"new Color", "new Color(r, g, b, a)"},
    {"colorAt", "surface.colorAt(x, y)"},
    {"new P", "  plain script object: new P(r, g, b, a)"},
    {"new Surface(16, 16, colour)", "new Surface(16, 16, colour)"},
    {"empty bare native", "empty bare native (for scale)"},
};

// Our case over its reference, and the largest ratio the goal allows.
const struct {
  const char* ours;
  const char* reference;
  double goal;
} kRatios[] = {
    {"surface.point", "bare point", 1.5},
    {"Screen.blit off-screen", "bare blit off-screen", 1.5},
    {"Screen.blit skipped", "bare blit skipped", 1.5},
    {"new Color", "new P", 5},
    {"colorAt", "new P", 5},
};

constexpr const char* kSurfaceCase = "new Surface(16, 16, colour)";
constexpr double kSurfaceGoalNanoseconds = 1000;

void PrintFigures(const std::map<std::string, Figures>& figures, int rounds) {
  printf("Nanoseconds per call in a running game, median of %d interleaved rounds (min to max):\n",
         rounds);
  for (const auto& row : kRows) {
    auto found = figures.find(row.name);
    if (found == figures.end()) continue;
    printf("  %-46s %8.1f ns   (%.1f to %.1f)\n", row.label, found->second.median,
           found->second.low, found->second.high);
  }
  printf(
      "References: bare SpiderMonkey natives that check, unwrap (JS::ToInt32, the class and the\n"
      "slot), draw and return by hand; a script constructor setting four properties.\n");
  printf("Goals (ratios: the median of the rounds' ratios):\n");
  for (const auto& ratio : kRatios) {
    auto ours = figures.find(ratio.ours), reference = figures.find(ratio.reference);
    if (ours == figures.end() || reference == figures.end()) continue;
    const double value = MedianRatio(ours->second, reference->second);
    printf("  %-46s x%.2f, at most x%.1f: %s\n",
           (std::string(ratio.ours) + " / " + ratio.reference).c_str(), value, ratio.goal,
           value <= ratio.goal ? "met" : "MISSED");
  }
  auto surface = figures.find(kSurfaceCase);
  if (surface != figures.end()) {
    printf("  %-46s %.0f ns, under %.0f ns: %s\n", kSurfaceCase, surface->second.median,
           kSurfaceGoalNanoseconds,
           surface->second.median < kSurfaceGoalNanoseconds ? "met" : "MISSED");
  }
}

// `text` as a script string literal.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

bool StartScreen(const std::string& base) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("VARDEL_DIRECTORY", base.c_str(), 1);
  unsetenv("VARDEL_INPUT_PLAYBACK");
  if (!RegisterWindowClass() || !CreateMainWindow() || !LoadVideoDriver("standard32.so")) {
    return false;
  }
  SwitchResolution(320, 240);
  return true;
}

std::string DefaultBase(const char* program) {
  std::string path = program;
  const size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/../dist";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string base = argc > 1 ? argv[1] : DefaultBase(argv[0]);
  const char* roundsText = getenv("ROUNDS");
  const int rounds = roundsText ? std::max(1, atoi(roundsText)) : 15;
  const char* only = getenv("CASE");
  if (!StartScreen(base)) {
    fprintf(stderr, "graphics_natives_bench: no screen with the video driver of %s\n",
            base.c_str());
    return 1;
  }
  FrameClock clock;
  frameClock = &clock;
  RunContext run;
  run.frameClock = &clock;
  std::vector<ScriptRegistration> registrations = EngineScriptRegistrations();
  registrations.push_back({"bench functions", RegisterBenchFunctions});
  std::string results;
  {
    CScriptEngine engine(run, registrations);
    const std::string start =
        "var results = game(" + std::to_string(rounds) + ", " + Quoted(only ? only : "") + ");";
    if (!engine.GetContext() || !engine.Evaluate(kGame, "main.js") ||
        !engine.Evaluate(start, "start.js")) {
      fprintf(stderr, "graphics_natives_bench: the game failed: %s\n",
              engine.GetLastError().c_str());
      return 1;
    }
    JSContext* cx = engine.GetContext();
    JS::RootedObject global(cx, engine.GetGlobal());
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, global, "results", &value)) return 1;
    results = ArgString(cx, value);
  }
  UnloadVideoDriver();
  DestroyMainWindow();
  UnregisterWindowClass();
  PrintFigures(ParseResults(results), rounds);
  return 0;
}
