/*
 * Reads the installed games and the system resources, then turns the command line into game runs
 * that share both. A launch enters a folder, builds a CGameEngine there, runs it and leaves again,
 * so entering and leaving must stay paired. Installed games go through a stack that lets one hand
 * over to another and start again afterwards, while a package runs once in its own working folder.
 */
#include "shell/launcher.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "files/config_file.h"
#include "files/confined_file_system.h"
#include "files/default_file_system.h"
#include "files/name_reduction.h"
#include "files/package_file_system.h"
#include "host/directory.h"
#include "host/exits.h"
#include "host/version.h"
#include "platform/input.h"
#include "script/script_engine.h"
#include "shell/game_engine.h"
#include "shell/system_resources.h"

namespace {

void PrintLine(const char* format, const std::string& text) {
  std::printf(format, text.c_str());
  std::fflush(stdout);
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  // The length test comes first because the subtraction would wrap around for a shorter text;
  // "Demo.VKG" is compared from offset 8 - 4 = 4.
  return text.size() >= suffix.size() &&
         strcasecmp(text.c_str() + text.size() - suffix.size(), suffix.c_str()) == 0;
}

// The package's name: the argument after its last "/", else after its last "\".
std::string PackageName(const std::string& argument) {
  size_t separator = argument.rfind('/');
  if (separator == std::string::npos) separator = argument.rfind('\\');
  return separator == std::string::npos ? argument : argument.substr(separator + 1);
}

// The argument after the first "-parameters" that is not the last argument.
std::string FindParameters(int argc, char** argv) {
  for (int i = 0; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "-parameters") return argv[i + 1];
  }
  return "";
}

void PrintVersion() {
  std::printf("vardel engine %s [%s]\n", kEngineVersion, "Jan  5 2008");
}

void PrintHelp() {
  std::printf("engine.exe -benchmark\n");
  std::printf("engine.exe -game \"game_folder\"\n");
  std::printf("engine.exe -game \"game_folder\" -parameters=\"...\"\n");
  std::printf("engine.exe -package \"game_package.vkg\"\n");
  std::printf("engine.exe -version\n");
  std::printf("engine.exe -help\n");
  std::fflush(stdout);
}

// Enters `folder`; a folder that cannot be entered ends the process with `failure`.
void EnterRequiredDirectory(const std::string& folder, const std::string& failure) {
  if (!EnterDirectory(folder)) FatalError(failure);
}

// The state of one launcher: what every game of the process shares.
class CLauncher {
public:
  void Run(int argc, char** argv);

private:
  void LoadSystemFolder();
  void LaunchInstalledGame(const std::string& folder, const std::string& parameters);
  void LaunchGameStack(const std::string& folder, const std::string& parameters);
  std::string LaunchGame(const std::string& folder, const std::string& parameters);
  void LaunchPackage(const std::string& argument);
  void RunPackage(IFileSystem& package);
  void LaunchDefault();

  // Filled before the first launch and then passed by reference to each engine, so they must
  // outlive the engines.
  std::vector<GameInfo> games;
  SystemResources systemResources;
  std::string systemScriptsDirectory;
};

void CLauncher::Run(int argc, char** argv) {
  games = ReadGameList();
  LoadSystemFolder();

  bool launchDefault = true;
  int packageIndex = -1;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    bool hasNext = i + 1 < argc;
    if (argument == "-benchmark") {
      // FIXME: run the video driver benchmark once it exists.
      std::printf("The video driver benchmark is not available yet.\n");
      launchDefault = false;
    } else if (argument == "-game" && hasNext) {
      // The folder name itself is looked at as an option by the next round.
      LaunchInstalledGame(argv[i + 1], FindParameters(argc, argv));
      launchDefault = false;
    } else if (argument == "-package" && hasNext) {
      // Only noted here and launched after the scan, so a later -package replaces an earlier one
      // and games named by -game run first.
      packageIndex = i + 1;
    } else if (argument == "-version") {
      PrintVersion();
      launchDefault = false;
      break;
    } else if (argument == "-help") {
      PrintHelp();
      launchDefault = false;
      break;
    } else if (i == 1 && EndsWithNoCase(argument, ".vkg")) {
      packageIndex = 1;
    }
  }
  std::fflush(stdout);

  if (packageIndex >= 0) {
    LaunchPackage(argv[packageIndex]);
    return;
  }
  if (launchDefault) LaunchDefault();
}

void CLauncher::LoadSystemFolder() {
  EnterRequiredDirectory("system", "System directory not found");
  EnterRequiredDirectory("scripts", "System scripts directory not found");
  // Taken while system/scripts is current; the first leave returns to system/, where the resources
  // are loaded, and the second to the base directory.
  systemScriptsDirectory = GetCurrentDirectory();
  LeaveDirectory();
  LoadSystemResources(systemResources);
  LeaveDirectory();
  // Megabytes become bytes: 16 gives 16 << 20 = 16777216. The cast precedes the shift so that it
  // is done in size_t.
  CScriptEngine::SetHeapLimit(size_t(systemResources.scriptHeapMegabytes) << 20);
}

// A game of games/ and the games it hands over to.
void CLauncher::LaunchInstalledGame(const std::string& folder, const std::string& parameters) {
  EnterRequiredDirectory("games", "Could not enter 'games' directory");
  LaunchGameStack(folder, parameters);
  LeaveDirectory();
}

// Runs the top game until none is left. If A hands over to B, the stack becomes A, B: B runs with
// empty parameters, and once it ends without a successor, A runs again with its original ones.
void CLauncher::LaunchGameStack(const std::string& folder, const std::string& parameters) {
  std::vector<std::pair<std::string, std::string>> stack{{folder, parameters}};
  while (!stack.empty()) {
    auto [game, gameParameters] = stack.back();
    stack.pop_back();
    std::string next = LaunchGame(game, gameParameters);
    if (next.empty()) continue;
    // The game that handed over starts afresh once the other one has ended.
    stack.emplace_back(game, gameParameters);
    stack.emplace_back(next, "");
  }
}

std::string CLauncher::LaunchGame(const std::string& folder, const std::string& parameters) {
  PrintLine("Game: \"%s\"\n", folder);
  PrintLine("Parameters: \"%s\"\n", parameters);
  EnterRequiredDirectory(folder, "Could not open game...\n'" + folder + "'");

  // The inner block destroys the engine while the game's folder is still current, before
  // LeaveDirectory. One engine serves all restarts, and only the last run's `next` is returned.
  std::string next;
  {
    CGameEngine engine(HostFileSystem(), systemResources, games, systemScriptsDirectory,
                       parameters);
    bool restart;
    do {
      next = engine.Run();
      restart = engine.IsRestartRequested();
      ClearEvents();
    } while (restart);
  }
  LeaveDirectory();
  return next;
}

void CLauncher::LaunchPackage(const std::string& argument) {
  // Opened before any folder is entered, so a relative argument is resolved from the base
  // directory.
  CPackageFileSystem package(argument.c_str(), true);
  if (!package.IsOpen()) FatalError("Could not open package '" + argument + "'");
  // A package game works in its own folder below packages/, where its writes go.
  std::string name = PackageName(argument);
  MakeDirectory("packages");
  ScopedDirectory packages("packages");
  // The folder keeps the package's file name, so "dir/demo.vkg" works in packages/demo.vkg. Both
  // folders are left in reverse order on return, after the engine is gone.
  MakeDirectory(name);
  ScopedDirectory workingFolder(name);
  RunPackage(package);
}

void CLauncher::RunPackage(IFileSystem& package) {
  // A package game is never restarted and its hand-over is dropped.
  CGameEngine engine(package, systemResources, games, systemScriptsDirectory, "");
  engine.Run();
  ClearEvents();
}

void CLauncher::LaunchDefault() {
  // Exactly one installed game starts directly; with none or several, "startup" is entered from
  // the base directory rather than from games/.
  if (games.size() == 1) {
    LaunchInstalledGame(games.front().directory, "");
  } else {
    LaunchGameStack("startup", "");
  }
}

}  // namespace

void RunLauncher(int argc, char** argv) {
  CLauncher launcher;
  launcher.Run(argc, argv);
}

std::vector<GameInfo> ReadGameList() {
  std::vector<GameInfo> games;
  ScopedDirectory directory("games");
  if (!directory.Entered()) return games;
  for (const std::string& folder : ListDirectories("*")) {
    GameInfo game = ReadGameInfo(folder);
    if (!game.name.empty()) games.push_back(game);
  }
  // Stable, so games whose names differ only in case keep the order in which they were listed.
  std::stable_sort(games.begin(), games.end(), [](const GameInfo& a, const GameInfo& b) {
    return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  return games;
}

GameInfo ReadGameInfo(const std::string& folder) {
  GameInfo game;
  ScopedDirectory directory(folder);
  if (!directory.Entered()) return game;
  // Must follow the entry into the folder, since the confinement is built from the current
  // directory.
  ConfinedFileSystem gameFiles(HostFileSystem(), HostConfinement({GetCurrentDirectory()}));
  CConfigFile manifest("game.vgd", gameFiles);
  game.name = manifest.ReadString("", "name", "");
  // The name decides whether this is a game: without it the other fields stay unread and
  // ReadGameList drops the entry.
  if (game.name.empty()) return game;
  game.author = manifest.ReadString("", "author", "Unknown");
  game.description = manifest.ReadString("", "description", "");
  game.directory = folder;
  if (!game.directory.empty() && game.directory.back() == '/') game.directory.pop_back();
  return game;
}

std::string InstalledGameFolder(const std::string& folder) {
  if (!IsPlainFileName(folder)) return "";
  // The path starts at the base directory, since the current one is a game's folder while a game
  // runs.
  const std::string path = GetBaseDirectory() + "/games/" + folder;
  return IsDirectory(path) ? path : "";
}
