// Reads arbitrary bytes as a tileset file from an open file. A tileset that reads must leave
// the file just after what it took, write, read back, and write the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "map/memory_file_system.h"
#include "map/tileset.h"

// The reader's diagnostics would bury the fuzzer's own report, which goes to standard error.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return std::freopen("/dev/null", "w", stdout) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InMemoryFileSystem files;
  files.files["fuzz.rts"] = std::string(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<IFile> file = files.Open("fuzz.rts", FILE_READ);
  Tileset tileset;
  if (!tileset.Read(*file)) {
    return 0;
  }
  ByteWriter first;
  Require(tileset.WriteTo(first));
  Require(file->Tell() <= static_cast<int>(size));
  ByteReader in(first.Data());
  Tileset again;
  Require(again.ReadFrom(in) && in.Remaining() == 0);
  ByteWriter second;
  Require(again.WriteTo(second));
  Require(first.Data() == second.Data());
  return 0;
}
