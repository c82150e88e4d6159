/*
 * Reads system.ini, decodes the three arrow images it names into the caller's struct and takes the
 * script heap limit from it.
 */
#include "shell/system_resources.h"

#include "files/config_file.h"
#include "files/default_file_system.h"
#include "host/exits.h"

namespace {

constexpr int kDefaultScriptHeapMegabytes = 1024;

void LoadSystemImage(const std::string& fileName, const char* what, DecodedImage& image) {
  if (!DecodeImageFile(fileName.c_str(), HostFileSystem(), image)) {
    FatalError(std::string("Error: Could not load system ") + what + ": '" + fileName + "'");
  }
}

}  // namespace

void LoadSystemResources(SystemResources& resources) {
  CConfigFile file;
  if (!file.Load("system.ini", HostFileSystem())) FatalError("Unable to open system.ini");

  // FIXME: load the font and the window style named here (their messages come first:
  // "Error: Could not load system font: '%s'", "... window style: '%s'").
  file.ReadString("", "Font", "unknown");
  file.ReadString("", "WindowStyle", "unknown");
  // A missing key yields "unknown", which is then tried as a file name and so appears in the fatal
  // message if decoding fails.
  std::string arrow = file.ReadString("", "Arrow", "unknown");
  std::string upArrow = file.ReadString("", "UpArrow", "unknown");
  std::string downArrow = file.ReadString("", "DownArrow", "unknown");

  LoadSystemImage(arrow, "arrow", resources.arrow);
  LoadSystemImage(upArrow, "up arrow", resources.upArrow);
  LoadSystemImage(downArrow, "down arrow", resources.downArrow);

  int heap = file.ReadInt("", "ScriptHeapMegabytes", kDefaultScriptHeapMegabytes);
  // Zero and negative values fall back to the default: -5 gives 1024, while 256 stays 256.
  resources.scriptHeapMegabytes = heap > 0 ? heap : kDefaultScriptHeapMegabytes;
}
