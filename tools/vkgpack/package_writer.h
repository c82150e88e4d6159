#pragma once
// Writes ".vkg" packages: a 16-byte header, every entry's data as a zlib stream, then the
// directory of entries, all numbers little-endian.
#include <string>
#include <vector>

struct PackageEntry {
  std::string path;   // "/" between folders
  std::string bytes;  // the entry's uncompressed content
};

// The whole package in memory, entries in the given order. False, with the reason in `error`,
// when an entry cannot be stored (a name or content too large for the format or for the
// engine's 32-bit file sizes).
bool BuildPackage(const std::vector<PackageEntry>& entries, std::string& package,
                  std::string& error);

// Builds the package and writes it to `outputPath`.
bool WritePackage(const std::vector<PackageEntry>& entries, const std::string& outputPath,
                  std::string& error);
