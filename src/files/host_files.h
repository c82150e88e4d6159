#pragma once
// Host paths and the few whole-file operations that the file systems and settings saves need.
#include <string>

// The engine's paths may use "\" or "/" between folders; the host knows only "/".
std::string ToHostPath(const char* path);

// Moves the finished file `from` over `to` in one step, after flushing it to the disk, so a
// reader sees either the old or the new file, never a mix. False when the host refuses.
bool ReplaceHostFile(const std::string& from, const std::string& to);

// A name beside `path` that no host file has yet, for a temporary file.
std::string UnusedHostName(const std::string& path);

// Removes a file, never a folder. False when there was no such file.
bool RemoveHostFile(const std::string& path);
