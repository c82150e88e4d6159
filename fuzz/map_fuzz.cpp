// Reads arbitrary bytes as a map file. A map that reads must validate without faults, save,
// read back, and save to the same bytes again: the writer is the reader's mirror.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "map/map_data.h"
#include "map/memory_file_system.h"

// The reader's diagnostics would bury the fuzzer's own report, which goes to standard error.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return std::freopen("/dev/null", "w", stdout) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InMemoryFileSystem files;
  files.files["maps/fuzz.rmp"] = std::string(reinterpret_cast<const char*>(data), size);
  MapData map;
  if (!map.Load("maps/fuzz.rmp", files)) {
    return 0;
  }
  map.Validate();
  Require(map.Save("maps/first.rmp", files));
  MapData again;
  Require(again.Load("maps/first.rmp", files));
  Require(again.Save("maps/second.rmp", files));
  Require(files.files["maps/first.rmp"] == files.files["maps/second.rmp"]);
  return 0;
}
