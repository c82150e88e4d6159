// The engine's main routine: the start sequence, the launcher, the shutdown.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "graphics/frame_presenter.h"
#include "graphics/video.h"
#include "host/directory.h"
#include "host/exits.h"
#include "host/main_window.h"
#include "host/message_pump.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/network.h"
#include "shell/engine_config.h"
#include "shell/launcher.h"
#include "shell/shutdown.h"
#include "shell/window_procedure.h"

namespace {

// The configuration tool, beside the engine in the base directory.
constexpr const char* kConfigurationTool = "./config";
constexpr useconds_t kToolPollMicroseconds = 100 * 1000;

// Starts the tool with an empty command line; -1 when it cannot be started. A pipe that
// closes on exec tells the parent whether the exec itself failed.
pid_t StartConfigurationTool() {
  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(status[0]);
    execl(kConfigurationTool, kConfigurationTool, static_cast<char*>(nullptr));
    int error = errno;
    ssize_t ignored = write(status[1], &error, sizeof(error));
    (void)ignored;
    _exit(127);
  }
  close(status[1]);
  int error = 0;
  bool execFailed = child > 0 && read(status[0], &error, sizeof(error)) > 0;
  close(status[0]);
  if (execFailed) {
    waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

// Waits for the tool without handling window messages, looking every 100 ms.
void WaitForProcess(pid_t child) {
  for (;;) {
    pid_t result = waitpid(child, nullptr, WNOHANG);
    if (result == child || (result < 0 && errno != EINTR)) return;
    usleep(kToolPollMicroseconds);
  }
}

// A missing configuration is made by the configuration tool. False ends the start.
bool EnsureConfiguration(EngineConfig& config) {
  if (!config.videoDriver.empty()) return true;
  ShowMessageBox("Vardel configuration not found.\nVardel will now run config.exe");
  pid_t tool = StartConfigurationTool();
  if (tool < 0) {
    ShowMessageBox("Could not run config.exe");
    return false;
  }
  WaitForProcess(tool);
  config = EngineConfig();
  LoadEngineConfig(config);
  if (config.videoDriver.empty()) {
    ShowMessageBox("Could not load configuration");
    return false;
  }
  return true;
}

// The platform services started so far, undone in reverse order when a later one fails.
class StartedServices {
public:
  // Remembers `undo` when the service has `started`; otherwise undoes every service started
  // so far and shows `failure`.
  bool Start(bool started, std::function<void()> undo, const char* failure) {
    if (started) {
      undoSteps.push_back(std::move(undo));
      return true;
    }
    for (auto step = undoSteps.rbegin(); step != undoSteps.rend(); ++step) (*step)();
    undoSteps.clear();
    ShowMessageBox(failure);
    return false;
  }

private:
  std::vector<std::function<void()>> undoSteps;
};

bool StartPlatform(const EngineConfig& config) {
  StartedServices services;
  return services.Start(RegisterWindowClass(), UnregisterWindowClass,
                        "Error: Could not register the window class") &&
         services.Start(CreateMainWindow(), DestroyMainWindow,
                        "Error: Could not create the window") &&
         services.Start(LoadVideoDriver(config.videoDriver), UnloadVideoDriver,
                        "Error: Could not initialize video subsystem") &&
         services.Start(OpenAudio(config.audioPreference, config.audioDriver), CloseAudio,
                        "Error: Could not initialize audio subsystem") &&
         services.Start(InitInput(), [] { CloseInput(); },
                        "Error: Could not initialize input subsystem") &&
         services.Start(!config.networkAllowed || StartNetwork(), StopNetwork,
                        "Error: Could not initialize network subsystem");
}

}  // namespace

int main(int argc, char** argv) {
  InstallWindowProcedure();
  InstallShutdownHook();
  std::srand(unsigned(std::time(nullptr)));
  ChangeDirectory(GetBaseDirectory());
  SetScreenshotDirectory(GetCurrentDirectory() + "/screenshots");

  EngineConfig config;
  LoadEngineConfig(config);
  if (!EnsureConfiguration(config)) return 0;
  ApplyPlayerInputConfigs(config);
  SetVideoCaptureSettings({config.captureMode, config.captureTimer, config.captureFrameRate});

  if (!StartPlatform(config)) return 0;

  PumpMessages();
  RunLauncher(argc, argv);
  PumpMessages();

  ShutdownSubsystems();
  DestroyMainWindow();
  return 0;
}
