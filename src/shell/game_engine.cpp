#include "shell/game_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "files/config_file.h"
#include "files/default_file_system.h"
#include "files/name_reduction.h"
#include "graphics/frame_clock.h"
#include "graphics/frame_presenter.h"
#include "graphics/image_codec.h"
#include "graphics/surface.h"
#include "graphics/video.h"
#include "host/directory.h"
#include "host/exits.h"
#include "host/main_window.h"
#include "host/version.h"
#include "map/map_data.h"
#include "map/map_devices.h"
#include "map/map_engine.h"
#include "script/log.h"
#include "script/run_context.h"
#include "script/script.h"
#include "script/script_engine.h"
#include "shell/error_screen.h"
#include "shell/game_paths.h"
#include "shell/launcher.h"
#include "shell/script_registrations.h"
#include "shell/shutdown.h"

namespace {

constexpr int kDefaultScreenWidth = 320;
constexpr int kDefaultScreenHeight = 240;

// A resource name turned into a reduced path inside the game's root or the shared folder;
// no path when the name would leave them. A "/common/" name is read from the base directory,
// which stays the current directory for the lifetime of the object.
class ResourcePath {
public:
  // `folder` is the resource folder ("images/"), or "" for the game's root.
  ResourcePath(const std::string& name, const char* folder) {
    static const std::string common = "/common/";
    if (name.size() > 7 && name.compare(0, common.size(), common) == 0) {
      directory = std::make_unique<ScopedDirectory>(GetBaseDirectory());
      if (directory->Entered()) path = PathBelow("common/", name.substr(common.size()));
    } else if (name.size() >= 2 && name.compare(0, 2, "~/") == 0) {
      path = PathBelow("", name.substr(2));
    } else {
      path = GameFilePath(folder, name);
    }
  }

  bool IsValid() const { return path.has_value(); }
  const char* Get() const { return path->c_str(); }
  // The path as a folder to enter: the root itself is ".".
  std::string Folder() const { return path->empty() ? "." : *path; }

private:
  std::unique_ptr<ScopedDirectory> directory;
  std::optional<std::string> path;
};

// The whole file as text, up to its first zero byte.
bool ReadTextFile(IFileSystem& fileSystem, const char* path, std::string& text) {
  std::unique_ptr<IFile> file = fileSystem.Open(path, FILE_READ);
  if (!file || !ReadWholeFile(*file, text)) return false;
  text.resize(strnlen(text.data(), text.size()));
  return true;
}

// The call of the game's entry point: every double quote of the parameters is escaped.
std::string GameCallText(const std::string& parameters) {
  std::string call = "game(";
  for (char c : parameters) {
    if (c == '"') call += '\\';
    call += c;
  }
  return call + ")";
}

int ScreenSize(CConfigFile& manifest, const char* key, int defaultSize) {
  int size = manifest.ReadInt("", key, defaultSize);
  return size > 0 ? size : defaultSize;
}

OwnedVideoImage CreateSystemImage(const DecodedImage& image, const char* failure) {
  OwnedVideoImage result(Video().CreateImage(image.width, image.height, image.pixels.data()));
  if (!result) FatalError(failure);
  return result;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void AddUnique(std::vector<std::string>& names, const std::string& name) {
  if (!Contains(names, name)) names.push_back(name);
}

// The folders a game's files may lie in, taken while the current directory is its root.
HostConfinement GameConfinement() {
  return HostConfinement({GetCurrentDirectory(), GetBaseDirectory() + "/common"});
}

}  // namespace

struct CGameEngine::OpenSettingsFile {
  std::string name;
  int references;
  std::unique_ptr<CConfigFile> file;
};

CGameEngine::CGameEngine(IFileSystem& fileSystem, const SystemResources& systemResources,
                         const std::vector<GameInfo>& gameList,
                         const std::string& systemScriptsDirectory,
                         const std::string& parameters)
    : gameFiles(fileSystem, GameConfinement()),
      systemScripts(HostFileSystem(), HostConfinement({systemScriptsDirectory})),
      systemResources(&systemResources),
      gameList(&gameList),
      systemScriptsDirectory(systemScriptsDirectory),
      parameters(parameters) {
  SetRunningGame(this);
}

CGameEngine::~CGameEngine() { SetRunningGame(nullptr); }

RunContext CGameEngine::MakeRunContext(FrameClock& frameClock) {
  RunContext run;
  run.scripts = this;
  run.compiledScripts = &compiledScripts;
  run.games = this;
  run.logs = this;
  run.files = this;
  run.folders = this;
  run.images = this;
  run.frameClock = &frameClock;
  // The map engine keeps the key and button bindings, its last error follows every
  // ReportFailure, and the run's stop ends it.
  run.mapEngine = mapEngine.get();
  run.inputBindings = mapEngine.get();
  run.extraErrorText = [this] { return mapEngine ? mapEngine->GetErrorText() : std::string(); };
  run.stopRequest = [this] {
    if (mapEngine) mapEngine->RequestStop();
  };
  return run;
}

std::string CGameEngine::Run() {
  FrameClock frameClock;
  mapEngine =
      std::make_unique<CMapEngine>(MapEngineServices{compiledScripts, *this, *this, SystemMapDevices()});
  RunContext run = MakeRunContext(frameClock);
  scriptEngine = std::make_unique<CScriptEngine>(run, EngineScriptRegistrations());
  compiledScripts.SetEngine(scriptEngine.get());
  restartRequested = false;
  nextGame.clear();

  CConfigFile manifest;
  if (!manifest.Load("game.vgd", gameFiles)) {
    // Without a manifest no game has set a screen yet, so the error gets the default one.
    SwitchResolution(kDefaultScreenWidth, kDefaultScreenHeight);
    CreateSystemObjects();
    ShowErrorScreen("Unable to load game.vgd");
  } else {
    SwitchResolution(ScreenSize(manifest, "screen_width", kDefaultScreenWidth),
                     ScreenSize(manifest, "screen_height", kDefaultScreenHeight));
    Video().DrawRectangle(0, 0, GetScreenWidth(), GetScreenHeight(), MakeRGBA(0, 0, 0, 255));
    std::string name = manifest.ReadString("", "name", "");
    SetWindowTitle(name.empty() ? std::string("Vardel ") + kEngineVersion
                                : name + " - Vardel " + kEngineVersion);
    CreateSystemObjects();
    // FIXME: make the game's system font the frame-rate font once fonts exist.
    RunMainScript(manifest);
    SetFrameRateFont(nullptr);
  }

  DestroySystemObjects();
  mapEngine.reset();
  compiledScripts.SetEngine(nullptr);
  scriptEngine.reset();
  evaluatedScripts.clear();
  evaluatedSystemScripts.clear();
  return nextGame;
}

void CGameEngine::RunMainScript(CConfigFile& manifest) {
  std::string script = manifest.ReadString("", "script", "");
  if (script.empty()) {
    ShowErrorScreen("No game script set.  Choose one from the editor.");
    return;
  }
  // The main script lies in scripts/; another name is reported like a script that cannot
  // be read.
  std::optional<std::string> path = ReduceName("scripts/" + script);
  if (!path || path->compare(0, 8, "scripts/") != 0) {
    ShowErrorScreen("Could not load file 'scripts/" + script + "'");
    return;
  }
  if (!scriptEngine->EvaluateFile(path->c_str(), gameFiles)) {
    ShowErrorScreen(scriptEngine->GetLastError());
    return;
  }
  if (restartRequested) return;
  if (!scriptEngine->Evaluate(GameCallText(parameters), nullptr)) {
    ShowErrorScreen(scriptEngine->GetLastError());
  }
}

void CGameEngine::CreateSystemObjects() {
  // FIXME: copy the system font and window style ("Could not create system font",
  // "Could not create system window style") once they exist.
  systemArrow = CreateSystemImage(systemResources->arrow, "Could not create system arrow");
  systemUpArrow =
      CreateSystemImage(systemResources->upArrow, "Could not create system up arrow");
  systemDownArrow =
      CreateSystemImage(systemResources->downArrow, "Could not create system down arrow");
}

void CGameEngine::DestroySystemObjects() {
  systemArrow.reset();
  systemUpArrow.reset();
  systemDownArrow.reset();
}

void CGameEngine::KeepWrittenData() {
  for (const OpenSettingsFile& open : openFiles) SaveSettingsFile(open);
  for (const std::unique_ptr<CLog>& log : openLogs) log->Close();
}

bool CGameEngine::IsScriptEvaluated(const std::string& name) {
  return Contains(evaluatedScripts, name);
}

bool CGameEngine::IsSystemScriptEvaluated(const std::string& name) {
  return Contains(evaluatedSystemScripts, name);
}

void CGameEngine::AddEvaluatedScript(const std::string& name) {
  AddUnique(evaluatedScripts, name);
}

void CGameEngine::AddEvaluatedSystemScript(const std::string& name) {
  AddUnique(evaluatedSystemScripts, name);
}

bool CGameEngine::GetScriptText(const std::string& name, std::string& text) {
  ResourcePath path(name, "scripts/");
  return path.IsValid() && ReadTextFile(gameFiles, path.Get(), text);
}

bool CGameEngine::GetSystemScriptText(const std::string& name, std::string& text) {
  ScopedDirectory directory(systemScriptsDirectory);
  std::optional<std::string> path = PathBelow("", name);
  return directory.Entered() && path && ReadTextFile(systemScripts, path->c_str(), text);
}

void CGameEngine::GetGameList(std::vector<GameInfo>& games) { games = *gameList; }

// A game hands over only to another game of games/; any other name ends the run without a
// hand-over.
void CGameEngine::ExecuteGame(const std::string& folder) {
  nextGame = InstalledGameFolder(folder);
  if (nextGame.empty()) {
    std::printf("Vardel.executeGame: no game folder '%s' in games/\n", folder.c_str());
    std::fflush(stdout);
  }
}

void CGameEngine::RestartGame() { restartRequested = true; }

CLog* CGameEngine::OpenLog(const std::string& name) {
  MakeDirectory("logs");
  std::optional<std::string> path = GameFilePath("logs/", name);
  if (!path || !gameFiles.Confinement().Permits(*path, FILE_WRITE)) return nullptr;
  auto log = std::make_unique<CLog>();
  if (!log->Open(path->c_str())) return nullptr;
  openLogs.push_back(std::move(log));
  return openLogs.back().get();
}

void CGameEngine::CloseLog(CLog* log) {
  auto open = std::find_if(openLogs.begin(), openLogs.end(),
                           [log](const std::unique_ptr<CLog>& kept) { return kept.get() == log; });
  if (open == openLogs.end()) return;
  (*open)->Close();
  openLogs.erase(open);
}

VideoImage CGameEngine::LoadImage(const std::string& name) {
  ResourcePath path(name, "images/");
  DecodedImage image;
  if (!path.IsValid() || !DecodeImageFile(path.Get(), gameFiles, image)) return nullptr;
  return Video().CreateImage(image.width, image.height, image.pixels.data());
}

void CGameEngine::DestroyImage(VideoImage image) { OwnedVideoImage destroyed(image); }

std::unique_ptr<CSurface> CGameEngine::LoadSurface(const std::string& name) {
  ResourcePath path(name, "images/");
  auto surface = std::make_unique<CSurface>();
  if (!path.IsValid() || !surface->Load(path.Get(), gameFiles)) return nullptr;
  return surface;
}

bool CGameEngine::ListFolder(const std::string& folder, bool directories,
                             std::vector<std::string>& names) {
  ResourcePath path(folder, "");
  if (!path.IsValid()) return false;
  ScopedDirectory directory(path.Folder());
  const HostConfinement& confinement = gameFiles.Confinement();
  if (!directory.Entered() || !confinement.Holds(".")) return false;
  for (const std::string& name : directories ? ListDirectories("*") : ListFiles("*")) {
    if (confinement.Holds(name)) names.push_back(name);
  }
  return true;
}

// The image library writes host files below the working folder (a package game's too), so
// the images folder is made there first.
bool CGameEngine::SaveSurface(const CSurface& surface, const std::string& name) {
  std::optional<std::string> path = GameFilePath("images/", name);
  MakeDirectory("images");
  return path && gameFiles.Confinement().Permits(*path, FILE_WRITE) && surface.Save(path->c_str());
}

MapLoadResult CGameEngine::LoadMap(const std::string& name, MapData& map) {
  ResourcePath path(name, "maps/");
  if (!path.IsValid()) return MapLoadResult::kNotResolved;
  return map.Load(path.Get(), gameFiles) ? MapLoadResult::kLoaded : MapLoadResult::kNotLoaded;
}

void CGameEngine::GetDirectoryList(const std::string& folder,
                                   std::vector<std::string>& names) {
  std::vector<std::string> found;
  ListFolder(folder, true, found);
  std::sort(found.begin(), found.end());
  names.insert(names.end(), found.begin(), found.end());
}

void CGameEngine::GetFileList(const std::string& folder, std::vector<std::string>& names) {
  if (!ListFolder(folder, false, names)) return;
  // Settings files live in memory until they are flushed or closed, yet they exist for
  // the game already.
  if (folder != "save") return;
  for (const OpenSettingsFile& open : openFiles) AddUnique(names, open.name);
}

CGameEngine::OpenSettingsFile* CGameEngine::FindOpenFile(const CConfigFile* file) {
  for (OpenSettingsFile& open : openFiles) {
    if (open.file.get() == file) return &open;
  }
  return nullptr;
}

CConfigFile* CGameEngine::OpenFile(const std::string& name) {
  for (OpenSettingsFile& open : openFiles) {
    if (open.name == name) {
      ++open.references;
      return open.file.get();
    }
  }
  MakeDirectory("save");
  auto file = std::make_unique<CConfigFile>();
  if (std::optional<std::string> path = GameFilePath("save/", name)) {
    file->Load(path->c_str(), gameFiles);
  }
  openFiles.push_back(OpenSettingsFile{name, 1, std::move(file)});
  return openFiles.back().file.get();
}

void CGameEngine::FlushFile(CConfigFile* file) {
  if (OpenSettingsFile* open = FindOpenFile(file)) SaveSettingsFile(*open);
}

void CGameEngine::CloseFile(CConfigFile* file) {
  OpenSettingsFile* open = FindOpenFile(file);
  if (!open || --open->references > 0) return;
  SaveSettingsFile(*open);
  openFiles.erase(openFiles.begin() + (open - openFiles.data()));
}

void CGameEngine::SaveSettingsFile(const OpenSettingsFile& open) {
  if (std::optional<std::string> path = GameFilePath("save/", open.name)) {
    open.file->Save(path->c_str(), gameFiles);
  }
}

std::unique_ptr<IFile> CGameEngine::OpenRawFile(const std::string& name, bool writable) {
  if (writable) MakeDirectory("other");
  std::optional<std::string> path = GameFilePath("other/", name);
  if (!path) return nullptr;
  return gameFiles.Open(path->c_str(), writable ? FILE_WRITE : FILE_READ);
}
