// Loads arbitrary bytes as a settings file, saves and reloads it (the keys must survive), and
// converts arbitrary text as numbers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "files/config_file.h"
#include "files/default_file_system.h"
#include "fuzz_temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = FuzzTempFolder() + "/input.ini";
  const std::string saved = FuzzTempFolder() + "/saved.ini";
  WriteFuzzFile(input, data, size);

  CConfigFile config;
  // No input counts as malformed here: a load that returns false stops the process.
  Require(config.Load(input.c_str(), HostFileSystem()));
  Require(config.Save(saved.c_str(), HostFileSystem()));
  CConfigFile reloaded(saved.c_str(), HostFileSystem());
  const int keyCount = config.GetNumKeys(-1);
  Require(reloaded.GetNumKeys(-1) == keyCount);
  // The bound includes keyCount itself, so with 2 keys the indices 0, 1 and 2 are compared, and
  // with none index 0 still is.
  for (int i = 0; i <= keyCount; ++i) {
    Require(reloaded.GetKey(-1, i) == config.GetKey(-1, i));
  }

  // The explicit size keeps zero bytes inside the text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  config.WriteString("", "value", text);
  // The results are dropped because arbitrary text has no expected number; only a crash would
  // count.
  config.ReadInt("", "value", 0);
  config.ReadDouble("", "value", 0);
  config.ReadBool("", "value", false);
  return 0;
}
