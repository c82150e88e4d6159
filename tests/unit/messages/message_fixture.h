#pragma once
// What the message tests run in: a run of a game as far as the script API sees it (test
// services over a temporary game folder, a script engine with the whole script API), and, once
// per test program, the window and the built video driver showing a 160 x 120 screen on SDL's
// offscreen driver. This header is the one place that knows how the script engine, its
// services, the window and the video driver are made.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/config_file.h"
#include "files/default_file_system.h"
#include "graphics/image_codec.h"
#include "graphics/surface.h"
#include "graphics/video.h"
#include "graphics/frame_clock.h"
#include "graphics/image_services.h"
#include "host/main_window.h"
#include "script/engine_services.h"
#include "script/log.h"
#include "script/run_context.h"
#include "script/script_engine.h"
#include "shell/script_registrations.h"

namespace message_test {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 160, kScreenHeight = 120;

// The temporary base directory; its folder "game" is the current directory while tests run.
inline fs::path& BaseDirectory() {
  static fs::path base;
  return base;
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The services of a game folder game as the cases meet them, over the current directory:
// settings files in save/, logs in logs/, raw files in other/, scripts in scripts/, images in
// images/, system scripts in the base directory's system/scripts/. Services no case needs
// stay out of the run context.
class FolderServices : public IScriptLoader,
                       public ILogServices,
                       public IFileServices,
                       public IImageServices {
public:
  bool IsScriptEvaluated(const std::string& name) override { return Has(scripts, name); }
  bool IsSystemScriptEvaluated(const std::string& name) override {
    return Has(systemScripts, name);
  }
  void AddEvaluatedScript(const std::string& name) override { scripts.push_back(name); }
  void AddEvaluatedSystemScript(const std::string& name) override { systemScripts.push_back(name); }
  bool GetScriptText(const std::string& name, std::string& text) override {
    return ReadText("scripts/" + name, text);
  }
  bool GetSystemScriptText(const std::string& name, std::string& text) override {
    return ReadText((BaseDirectory() / "system/scripts" / name).string(), text);
  }

  CLog* OpenLog(const std::string& name) override {
    auto log = std::make_unique<CLog>();
    return log->Open(("logs/" + name).c_str()) ? log.release() : nullptr;
  }
  void CloseLog(CLog* log) override { delete log; }

  VideoImage GetSystemArrow() override { return nullptr; }
  VideoImage GetSystemUpArrow() override { return nullptr; }
  VideoImage GetSystemDownArrow() override { return nullptr; }
  VideoImage LoadImage(const std::string& name) override {
    DecodedImage image;
    if (!DecodeImageFile(("images/" + name).c_str(), HostFileSystem(), image)) return nullptr;
    return Video().CreateImage(image.width, image.height, image.pixels.data());
  }
  void DestroyImage(VideoImage image) override { Video().DestroyImage(image); }
  std::unique_ptr<CSurface> LoadSurface(const std::string& name) override {
    auto surface = std::make_unique<CSurface>();
    if (!surface->Load(("images/" + name).c_str(), HostFileSystem())) return nullptr;
    return surface;
  }
  bool SaveSurface(const CSurface& surface, const std::string& name) override {
    return surface.Save(("images/" + name).c_str());
  }

  // Every File object gets a settings file of its own, saved when it is flushed or closed.
  CConfigFile* OpenFile(const std::string& name) override {
    auto file = std::make_unique<CConfigFile>();
    file->Load(("save/" + name).c_str(), HostFileSystem());
    openFiles.push_back({name, std::move(file)});
    return openFiles.back().file.get();
  }
  void FlushFile(CConfigFile* file) override { Save(file); }
  void CloseFile(CConfigFile* file) override {
    Save(file);
    for (auto open = openFiles.begin(); open != openFiles.end(); ++open) {
      if (open->file.get() == file) {
        openFiles.erase(open);
        return;
      }
    }
  }
  std::unique_ptr<IFile> OpenRawFile(const std::string& name, bool writable) override {
    return HostFileSystem().Open(("other/" + name).c_str(), writable ? FILE_WRITE : FILE_READ);
  }

private:
  struct OpenSettingsFile {
    std::string name;
    std::unique_ptr<CConfigFile> file;
  };

  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  static bool ReadText(const std::string& path, std::string& text) {
    std::unique_ptr<IFile> file = HostFileSystem().Open(path.c_str(), FILE_READ);
    if (file) text = ReadWholeFile(*file);
    return file != nullptr;
  }
  void Save(CConfigFile* file) {
    for (const OpenSettingsFile& open : openFiles) {
      if (open.file.get() == file) open.file->Save(("save/" + open.name).c_str(), HostFileSystem());
    }
  }

  std::vector<std::string> scripts, systemScripts;
  std::vector<OpenSettingsFile> openFiles;
};

// One run of a game as far as the script API sees it. The services outlive the script
// engine, whose objects release what they hold through them when it ends.
struct ScriptRun {
  ScriptRun() : run(MakeRun(services, frameClock)), script(run, EngineScriptRegistrations()) {}

  static RunContext MakeRun(FolderServices& services, FrameClock& frameClock) {
    RunContext run;
    run.scripts = &services;
    run.logs = &services;
    run.files = &services;
    run.images = &services;
    run.frameClock = &frameClock;
    return run;
  }

  FolderServices services;
  FrameClock frameClock;
  RunContext run;
  CScriptEngine script;
};

// Once per test program: SDL's video, the main window, the built video driver loaded from the
// temporary base directory with a screen mode, and the game folder as the current directory.
class ScreenEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    previousDirectory = fs::current_path();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("VARDEL_INPUT_PLAYBACK");
    char folder[] = "/tmp/vardel-messages-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const fs::path base = BaseDirectory() = folder;
    for (const char* sub : {"system/video", "system/scripts", "game/scripts", "game/images",
                            "game/save", "game/logs", "game/other"}) {
      fs::create_directories(base / sub);
    }
    fs::copy_file(VARDEL_VIDEO_DRIVER_PATH, base / "system/video/standard32.so");
    const std::vector<RGBA> dot(4, MakeRGBA(255, 0, 0, 255));
    ASSERT_TRUE(SaveImageFile((base / "game/images/dot.png").c_str(), 2, 2, dot.data()));
    setenv("VARDEL_DIRECTORY", folder, 1);
    fs::current_path(base / "game");
    ASSERT_TRUE(RegisterWindowClass() && CreateMainWindow());
    ASSERT_TRUE(LoadVideoDriver("standard32.so"));
    SwitchResolution(kScreenWidth, kScreenHeight);
  }

  void TearDown() override {
    UnloadVideoDriver();
    DestroyMainWindow();
    UnregisterWindowClass();
    fs::current_path(previousDirectory);
    if (!BaseDirectory().empty()) fs::remove_all(BaseDirectory());
  }

private:
  fs::path previousDirectory;
};

inline ::testing::Environment* const kScreenEnvironment =
    ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

}  // namespace message_test
