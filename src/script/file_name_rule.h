#pragma once
// The file-name rule of every function that takes a file or folder name from a script.
#include <string>

// Whether a script may pass `path` as a file or folder name. A plain name is looked up in a
// resource folder, and one ".." leads from there up to the game's root; "~/" names start at
// the game's root and may not climb; "/common/" names start at the shared folder and may not
// climb; no other absolute name passes, nor the empty name.
bool IsValidPath(const std::string& path);
