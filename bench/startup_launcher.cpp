// Measures how long a program takes from its start to the moments it stamps itself.
//
//   bench_startup_launcher RUNS STAMP_FILE PROGRAM [ARGUMENTS...]
//
// Each run removes STAMP_FILE, reads CLOCK_MONOTONIC in milliseconds, then forks and execs
// PROGRAM (its output goes to /dev/null) and waits for it. The program writes STAMP_FILE:
// one line per moment, "<CLOCK_MONOTONIC milliseconds> <label>". After all runs one line
// per label is printed: "<label> median <ms> min <ms> max <ms>", the figures being the
// time from just before the start to the stamp.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A run that has not ended after this long is stopped and fails the measurement.
constexpr unsigned kRunTimeoutSeconds = 60;

volatile pid_t runningChild = 0;

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void StopHungChild(int) {
  if (runningChild > 0) kill(runningChild, SIGKILL);
}

// Starts the program with its output discarded; returns its exit status, or -1.
int RunOnce(char** program) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execv(program[0], program);
    _exit(127);
  }
  runningChild = child;
  alarm(kRunTimeoutSeconds);
  int status = 0;
  pid_t result;
  do {
    result = waitpid(child, &status, 0);
  } while (result < 0 && errno == EINTR);
  alarm(0);
  runningChild = 0;
  if (result != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The stamps of one run, in file order: (label, milliseconds).
std::vector<std::pair<std::string, long long>> ReadStamps(const char* path) {
  std::vector<std::pair<std::string, long long>> stamps;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    long long milliseconds = 0;
    std::string label;
    if (words >> milliseconds) {
      if (!(words >> label)) label = "stamp";
      stamps.emplace_back(label, milliseconds);
    }
  }
  return stamps;
}

long long Median(std::vector<long long> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS STAMP_FILE PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* stampFile = argv[2];
  if (runs < 1) {
    std::fprintf(stderr, "RUNS must be at least 1\n");
    return 2;
  }
  signal(SIGALRM, StopHungChild);

  std::vector<std::string> labels;
  std::vector<std::vector<long long>> elapsed;  // per label, one value per run
  for (int run = 0; run < runs; ++run) {
    unlink(stampFile);
    const long long start = MonotonicMilliseconds();
    const int status = RunOnce(argv + 3);
    const auto stamps = ReadStamps(stampFile);
    if (status != 0 || stamps.empty()) {
      std::fprintf(stderr, "run %d of %s: exit status %d, %zu stamps\n", run + 1, argv[3],
                   status, stamps.size());
      return 1;
    }
    if (labels.empty()) {
      for (const auto& stamp : stamps) labels.push_back(stamp.first);
      elapsed.resize(labels.size());
    }
    if (stamps.size() != labels.size()) {
      std::fprintf(stderr, "run %d of %s: %zu stamps instead of %zu\n", run + 1, argv[3],
                   stamps.size(), labels.size());
      return 1;
    }
    for (size_t i = 0; i < stamps.size(); ++i) elapsed[i].push_back(stamps[i].second - start);
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    const auto [least, most] = std::minmax_element(elapsed[i].begin(), elapsed[i].end());
    std::printf("%s median %lld min %lld max %lld\n", labels[i].c_str(), Median(elapsed[i]),
                *least, *most);
  }
  return 0;
}
