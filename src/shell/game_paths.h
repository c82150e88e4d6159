#pragma once
// How the engine services turn the names that scripts and maps give into paths inside the
// game: reduced, and never above the folder they start from.
#include <optional>
#include <string>

// `name` reduced below `root` ("" is the folder the path is opened from); none when it is
// an absolute name or would climb above that folder.
std::optional<std::string> PathBelow(const std::string& root, const std::string& name);

// A name that a script gives for a file of the game's root: "save/" + name and the like.
// One ".." may lead from the folder up to the root, no further.
std::optional<std::string> GameFilePath(const char* folder, const std::string& name);
