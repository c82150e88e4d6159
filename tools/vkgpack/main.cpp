// vkgpack: packs the files below a game folder into one ".vkg" package.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game_folder.h"
#include "package_writer.h"

namespace {

constexpr char kIncludeWrittenOption[] = "--include-saves";

void PrintUsage() {
  std::fprintf(stderr,
               "usage: vkgpack [%s] <game folder> <output.vkg>\n"
               "  %s  also pack the game's save/, other/ and logs/ folders\n",
               kIncludeWrittenOption, kIncludeWrittenOption);
}

}  // namespace

int main(int argc, char** argv) {
  // The option counts only as the first of three arguments. With two arguments, the first is taken
  // as the folder whatever it says.
  const bool includeWritten = argc == 4 && std::strcmp(argv[1], kIncludeWrittenOption) == 0;
  if (argc != 3 && !includeWritten) {
    PrintUsage();
    return 2;
  }
  // Counting from the end serves both forms: argv[1] and argv[2] without the option, argv[2] and
  // argv[3] with it.
  const char* folder = argv[argc - 2];
  const char* output = argv[argc - 1];
  std::vector<PackageEntry> entries;
  std::string error;
  // Nothing is written unless the whole folder was read.
  if (!ReadGameFolder(folder, output, includeWritten, entries, error) ||
      !WritePackage(entries, output, error)) {
    std::fprintf(stderr, "vkgpack: %s\n", error.c_str());
    return 1;
  }
  std::printf("vkgpack: %zu files packed into %s\n", entries.size(), output);
  return 0;
}
