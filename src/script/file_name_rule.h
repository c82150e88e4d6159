#pragma once
// The file-name rule of every function that takes a file or folder name from a script.
#include <string>

// Whether a script may pass `path` as a file or folder name. A plain name is looked up in a
// resource folder, and one ".." leads from there up to the game's root; "~/" names start at
// the game's root and "/common/" names at the shared folder, and neither may climb or go on
// with a separator (which would make the rest an absolute name); no other absolute name
// passes, nor the empty name, nor a name holding a zero byte. The engine services reduce the
// names that pass and check where each file really is.
bool IsValidPath(const std::string& path);
