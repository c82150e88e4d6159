#pragma once
// The one form of a file name that every lookup compares: a folder game (where the host
// resolves "..") and a package (where names are looked up as they stand) must find the same
// file for the same name.
#include <optional>
#include <string>
#include <string_view>

// `name` with "/" and "\" as separators, reduced: runs of separators become one "/", "."
// parts go, and each ".." removes the part before it; a trailing separator goes too.
// A leading separator stays (the name stays absolute), "a/.." reduces to "" (the root).
// No name when a ".." would climb above the root, or the name holds a zero byte.
std::optional<std::string> ReduceName(std::string_view name);

// ReduceName for a name that must stay below the folder it is looked up in: also no name
// when it begins with a separator (an absolute name).
std::optional<std::string> ReduceRelativeName(std::string_view name);

// Whether `name` is one plain part of a path: not empty, no "/" or "\", not "." or "..", no
// zero byte. Such a name stays inside the folder it is looked up in.
bool IsPlainFileName(std::string_view name);
