#pragma once
// The files of a game folder that go into its package.
#include <string>
#include <vector>

#include "package_writer.h"

// The folders a game writes into while it runs (settings files, raw files, logs): the
// author's own copies stay out of a package unless asked for, so that a fresh package does
// not start with its author's saves.
extern const char* const kWrittenFolders[3];

// Every regular file below `folder` except the package being written (`output`) and, unless
// `includeWritten` is set, the written folders at the top of the game; paths relative to
// the folder with "/" separators, sorted byte-wise. False, with the reason in `error`, when
// the folder cannot be listed or a file cannot be read.
bool ReadGameFolder(const std::string& folder, const std::string& output, bool includeWritten,
                    std::vector<PackageEntry>& entries, std::string& error);
