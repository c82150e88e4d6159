#pragma once
// The launcher: the game list, the system resources, the command line and the game stack.
#include <string>
#include <vector>

#include "script/game_info.h"

// Runs the games the command line asks for (or the default game) and returns when the last
// one has ended. The current directory is the base directory.
void RunLauncher(int argc, char** argv);

// The installed games below games/, sorted by name without regard to case.
std::vector<GameInfo> ReadGameList();
// The game in `folder` of the current directory (games/); an empty name when the folder
// holds no game. The manifest is read only from inside the folder (no link out of it).
GameInfo ReadGameInfo(const std::string& folder);
// The absolute path of the folder `folder` of games/ below the base directory, the one kind
// of game a running game may hand over to; empty when `folder` is no plain folder name or
// games/ holds no such folder.
std::string InstalledGameFolder(const std::string& folder);
