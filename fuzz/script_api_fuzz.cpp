// The script-API fuzzer. Every input is played by the driver script (script_api_driver.js) in
// a fresh run of the engine as a game meets it: the engine's registrations, a map engine, the
// game services of a game folder of its own below a temporary base directory, and the built
// video driver showing a screen on SDL's offscreen driver. The run's memory limit is small, so
// memory bombs end in the out-of-memory report instead of filling the machine.
//
// With VARDEL_FUZZ_TRACE set, the driver prints every call before it makes it, so a finding
// shows the calls that led to it. When the fuzzer ends it prints the natives that no input
// called.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <js/PropertyAndElement.h>

#include "files/default_file_system.h"
#include "graphics/frame_clock.h"
#include "graphics/image_codec.h"
#include "graphics/video.h"
#include "host/main_window.h"
#include "map/map_devices.h"
#include "map/map_engine.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "script/binding.h"
#include "script/compiled_scripts.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "shell/game_engine.h"
#include "shell/script_registrations.h"
#include "shell/system_resources.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 320, kScreenHeight = 240;
// The memory limit of every run: large enough for the driver's objects, small enough that a
// few refused bombs cost nothing.
constexpr size_t kHeapLimit = size_t(256) << 20;
// Steps of one input; each uses at least one byte, or ends the input.
constexpr int kMostSteps = 4096;

// What every input shares: the base directory with its game folder, the game's services, the
// driver's text and what the driver reports.
struct FuzzWorld {
  fs::path base;
  std::string driver;
  std::string standardNames;
  SystemResources resources;
  std::vector<GameInfo> games;
  std::unique_ptr<CGameEngine> game;
  std::set<std::string> known;
  std::set<std::string> called;
  bool tracing = false;

  // The input of the run, and whether the driver has used it up.
  std::string input;
  bool done = false;
};

FuzzWorld* world = nullptr;

// ---- The driver's natives -------------------------------------------------------------------

std::string StringArgument(JSContext* cx, const JS::CallArgs& args) {
  return args.length() > 0 ? ArgString(cx, args[0]) : std::string();
}

bool FuzzInput(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JSString* text = NewString(cx, world->input);
  if (!text) return false;
  args.rval().setString(text);
  return true;
}

bool FuzzTracing(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setBoolean(world->tracing);
  return true;
}

bool FuzzStandardNames(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JSString* text = NewString(cx, world->standardNames);
  if (!text) return false;
  args.rval().setString(text);
  return true;
}

bool FuzzKnow(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  world->known.insert(StringArgument(cx, args));
  args.rval().setUndefined();
  return true;
}

bool FuzzCalled(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  world->called.insert(StringArgument(cx, args));
  args.rval().setUndefined();
  return true;
}

bool FuzzPrint(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::fprintf(stderr, "fuzz: %s\n", StringArgument(cx, args).c_str());
  std::fflush(stderr);
  args.rval().setUndefined();
  return true;
}

bool FuzzDone(JSContext*, unsigned argc, JS::Value* vp) {
  world->done = true;
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

const JSFunctionSpec kDriverNatives[] = {
    JS_FN("FuzzInput", FuzzInput, 0, 0),
    JS_FN("FuzzTracing", FuzzTracing, 0, 0),
    JS_FN("FuzzStandardNames", FuzzStandardNames, 0, 0),
    JS_FN("FuzzKnow", FuzzKnow, 1, 0),
    JS_FN("FuzzCalled", FuzzCalled, 1, 0),
    JS_FN("FuzzPrint", FuzzPrint, 1, 0),
    JS_FN("FuzzDone", FuzzDone, 0, 0),
    JS_FS_END};

// ---- Set-up -----------------------------------------------------------------------------------

[[noreturn]] void Stop(const std::string& message) {
  std::fprintf(stderr, "script_api_fuzz: %s\n", message.c_str());
  std::abort();
}

std::string ReadText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Stop(std::string("cannot read ") + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The names that a run without registrations has on its global object: the standard classes.
std::string StandardNames() {
  RunContext run;
  CScriptEngine bare(run, {});
  if (!bare.Evaluate("var fuzzNames = Object.getOwnPropertyNames(this).join(',');", "names.js")) {
    Stop("the standard names cannot be read: " + bare.GetLastError());
  }
  JSContext* cx = bare.GetContext();
  JS::RootedObject global(cx, bare.GetGlobal());
  JS::RootedValue names(cx);
  if (!JS_GetProperty(cx, global, "fuzzNames", &names)) Stop("no standard names");
  return ArgString(cx, names) + ",fuzzNames";
}

// The folders a game writes into, emptied before every input so that each starts alike.
void ClearWrittenFolders(const fs::path& game) {
  for (const char* folder : {"save", "other", "logs"}) {
    std::error_code ignored;
    fs::remove_all(game / folder, ignored);
    fs::create_directories(game / folder);
  }
}

// At the end: which natives no input called; then the base directory goes.
void ReportAndRemoveBase() {
  if (!world) return;
  size_t called = 0;
  for (const std::string& name : world->known) {
    if (world->called.count(name)) {
      ++called;
    } else {
      std::fprintf(stderr, "script_api_fuzz: never called: %s\n", name.c_str());
    }
  }
  std::fprintf(stderr, "script_api_fuzz: %zu of the %zu natives were called\n", called,
               world->known.size());
  std::error_code ignored;
  fs::remove_all(world->base, ignored);
}

void SetUpWorld() {
  world = new FuzzWorld;
  world->tracing = getenv("VARDEL_FUZZ_TRACE") != nullptr;
  world->driver = ReadText(VARDEL_FUZZ_DRIVER);
  char folder[] = "/tmp/vardel-script-fuzz-XXXXXX";
  if (!mkdtemp(folder)) Stop("cannot make the base directory");
  world->base = folder;
  const fs::path game = world->base / "games/fuzz";
  for (const char* sub : {"system/video", "system/scripts", "common", "games/fuzz/scripts",
                          "games/fuzz/images", "games/fuzz/maps", "games/fuzz/sounds"}) {
    fs::create_directories(world->base / sub);
  }
  fs::copy_file(VARDEL_VIDEO_DRIVER_PATH, world->base / "system/video/standard32.so");
  WriteText(game / "scripts/a.js",
            "var fuzzLoads = (typeof fuzzLoads == 'number' ? fuzzLoads : 0) + 1;\n");
  WriteText(world->base / "system/scripts/s.js", "var fuzzSystemLoads = 1;\n");
  const std::vector<RGBA> dot(4, MakeRGBA(255, 0, 0, 255));
  if (!SaveImageFile((game / "images/dot.png").c_str(), 2, 2, dot.data())) Stop("no image");
  ClearWrittenFolders(game);
  atexit(ReportAndRemoveBase);

  setenv("VARDEL_DIRECTORY", folder, 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SIGINT and SIGTERM stop the fuzzer; SDL would make them quit events that nothing reads.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  unsetenv("VARDEL_INPUT_PLAYBACK");
  if (chdir(folder) != 0) Stop("cannot enter the base directory");
  if (!RegisterWindowClass() || !CreateMainWindow()) Stop("no window");
  if (!LoadVideoDriver("standard32.so")) Stop("no video driver");
  if (!OpenAudio(2, "default") || !InitInput()) Stop("no audio or input");
  SwitchResolution(kScreenWidth, kScreenHeight);
  CScriptEngine::SetHeapLimit(kHeapLimit);
  world->standardNames = StandardNames();
  if (chdir(game.c_str()) != 0) Stop("cannot enter the game folder");
  world->game = std::make_unique<CGameEngine>(HostFileSystem(), world->resources, world->games,
                                              (world->base / "system/scripts").string(), "");
}

// One run of the input: the driver, then its steps until it has used the input up.
void RunInput() {
  CGameEngine& game = *world->game;
  CompiledScripts compiledScripts;
  FrameClock frameClock;
  CMapEngine mapEngine(MapEngineServices{compiledScripts, game, game, SystemMapDevices()});
  RunContext run;
  run.scripts = &game;
  run.compiledScripts = &compiledScripts;
  run.games = &game;
  run.logs = &game;
  run.files = &game;
  run.folders = &game;
  run.images = &game;
  run.frameClock = &frameClock;
  run.mapEngine = &mapEngine;
  run.extraErrorText = [&mapEngine] { return mapEngine.GetErrorText(); };
  run.stopRequest = [&mapEngine] { mapEngine.RequestStop(); };
  CScriptEngine script(run, EngineScriptRegistrations());
  compiledScripts.SetEngine(&script);
  JSContext* cx = script.GetContext();
  if (!cx) Stop("the script engine did not start");
  JS::RootedObject global(cx, script.GetGlobal());
  if (!JS_DefineFunctions(cx, global, kDriverNatives) ||
      !script.Evaluate(world->driver, "script_api_driver.js") ||
      !script.Evaluate("FuzzBegin();", "fuzz_begin.js")) {
    Stop("the driver did not start: " + script.GetLastError());
  }
  world->done = false;
  for (int step = 0; step < kMostSteps && !world->done; ++step) {
    script.Evaluate("FuzzStep();", "fuzz_step.js");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world->input.assign(reinterpret_cast<const char*>(data), size);
  ClearEvents();
  Video().SetClippingRectangle(0, 0, kScreenWidth, kScreenHeight);
  RunInput();
  ClearWrittenFolders(world->base / "games/fuzz");
  return 0;
}
