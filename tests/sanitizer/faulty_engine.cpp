// A stand-in for the engine that the sanitizer build's own test runs through the test-game
// runner: it writes a passing verdict for the game it is given and then makes the finding that
// VARDEL_FAULT names, so that only the sanitizer's report can fail the test.
//   none       no finding;
//   heap       a read past the end of a heap block (AddressSanitizer);
//   undefined  a signed overflow (UndefinedBehaviorSanitizer);
//   leak       a block never freed (LeakSanitizer, at the return from main);
//   child      a read past a heap block in a child process whose end the parent ignores, as
//              the engine ignores the configuration tool's.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The game's name from "-game NAME"; empty when it is missing.
std::string GameName(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-game") == 0) return argv[i + 1];
  }
  return "";
}

bool WritePassingVerdict(const std::string& game) {
  std::string folder = "games/" + game + "/other";
  mkdir(folder.c_str(), 0755);
  std::FILE* verdict = std::fopen((folder + "/verdict.txt").c_str(), "w");
  if (!verdict) return false;
  std::fputs("pass\n", verdict);
  return std::fclose(verdict) == 0;
}

// The results land here, so that the faults are not optimised away.
volatile int sink = 0;
volatile std::size_t blockSize = 8;
void* volatile leaked = nullptr;

void ReadPastHeapBlock() {
  char* block = new char[blockSize];
  sink = block[blockSize];
  delete[] block;
}

void OverflowSignedInteger() {
  int largest = sink + 0x7fffffff;
  sink = largest + 1;
}

void LeakBlock() {
  leaked = std::malloc(64);
  leaked = nullptr;
}

void FaultInChildProcess() {
  pid_t child = fork();
  if (child == 0) {
    ReadPastHeapBlock();
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string game = GameName(argc, argv);
  if (game.empty() || !WritePassingVerdict(game)) {
    std::fprintf(stderr, "faulty_engine: cannot write the verdict of '%s'\n", game.c_str());
    return 2;
  }
  const char* fault = std::getenv("VARDEL_FAULT");
  std::string kind = fault ? fault : "none";
  if (kind == "heap") ReadPastHeapBlock();
  if (kind == "undefined") OverflowSignedInteger();
  if (kind == "leak") LeakBlock();
  if (kind == "child") FaultInChildProcess();
  return 0;
}
