#pragma once
// Packages for the tests, made by the package writer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "package_writer.h"
#include "test_support.h"

inline std::string BuildTestPackage(const std::vector<PackageEntry>& entries) {
  std::string package;
  std::string error;
  EXPECT_TRUE(BuildPackage(entries, package, error)) << error;
  return package;
}

// Bytes that do not compress, so their zlib stream spans several 4096-byte refills.
inline std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(generator());
  }
  return bytes;
}
