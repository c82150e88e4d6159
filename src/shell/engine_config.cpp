/*
 * Moves the machine's settings between the INI file, EngineConfig and the input layer. Loading
 * starts from the defaults, lays the file's values over them, replaces numbers out of range and
 * saves the result, so the file ends up complete. Reading and writing name their sections and keys
 * separately: a setting added to the reader alone would vanish from the file at that save. Key
 * names stay text until ApplyPlayerInputConfigs turns them into codes, so it has to follow loading
 * for the file's keys to count.
 */
#include "shell/engine_config.h"

#include "files/config_file.h"
#include "files/default_file_system.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "host/directory.h"

namespace {

constexpr size_t kMaxKeyNameLength = 24;

struct DefaultPlayerKeys {
  const char* up;
  const char* down;
  const char* left;
  const char* right;
};

// The row index is the player number. There must be a row for each of the kNumPlayers players: a
// missing one would hold null pointers, which the constructor would assign to std::string.
constexpr DefaultPlayerKeys kDefaultPlayerKeys[kNumPlayers] = {
    {"KEY_UP", "KEY_DOWN", "KEY_LEFT", "KEY_RIGHT"},
    {"KEY_W", "KEY_S", "KEY_A", "KEY_D"},
    {"KEY_I", "KEY_K", "KEY_J", "KEY_L"},
    {"KEY_8", "KEY_5", "KEY_4", "KEY_6"},
};

// Players count from zero, so the first section is "Input player 0". Reader and writer both use
// this, which keeps their sections the same.
std::string PlayerSection(int player) { return "Input player " + std::to_string(player); }

std::string EngineConfigPath() {
  std::string path = GetBaseDirectory();
  // An empty base directory gets no slash, since "/engine.ini" would point at the file system's
  // root; the path is then relative.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "engine.ini";
}

// A key name from the file replaces the current one only when it has 1 to 24 characters.
void ReadKeyName(CConfigFile& file, const std::string& section, const char* key,
                 std::string& name) {
  // The current name is passed as the fallback, so a missing key leaves it as it was.
  const std::string value = file.ReadString(section, key, name);
  if (!value.empty() && value.size() <= kMaxKeyNameLength) name = value;
}

void ReadPlayer(CConfigFile& file, int player, PlayerKeyNames& keys) {
  const std::string section = PlayerSection(player);
  ReadKeyName(file, section, "KEY_UP", keys.up);
  ReadKeyName(file, section, "KEY_DOWN", keys.down);
  ReadKeyName(file, section, "KEY_LEFT", keys.left);
  ReadKeyName(file, section, "KEY_RIGHT", keys.right);
  keys.keyboardInputAllowed =
      file.ReadBool(section, "KeyboardInputAllowed", keys.keyboardInputAllowed);
  keys.joypadInputAllowed = file.ReadBool(section, "JoypadInputAllowed", keys.joypadInputAllowed);
}

void WritePlayer(CConfigFile& file, int player, const PlayerKeyNames& keys) {
  const std::string section = PlayerSection(player);
  file.WriteString(section, "KEY_UP", keys.up);
  file.WriteString(section, "KEY_DOWN", keys.down);
  file.WriteString(section, "KEY_LEFT", keys.left);
  file.WriteString(section, "KEY_RIGHT", keys.right);
  file.WriteBool(section, "KeyboardInputAllowed", keys.keyboardInputAllowed);
  file.WriteBool(section, "JoypadInputAllowed", keys.joypadInputAllowed);
}

}  // namespace

// Only the key names differ between players; the other defaults are member initialisers in the
// header.
EngineConfig::EngineConfig() {
  for (int player = 0; player < kNumPlayers; ++player) {
    players[player].up = kDefaultPlayerKeys[player].up;
    players[player].down = kDefaultPlayerKeys[player].down;
    players[player].left = kDefaultPlayerKeys[player].left;
    players[player].right = kDefaultPlayerKeys[player].right;
  }
}

void LoadEngineConfig(EngineConfig& config) {
  // Clears whatever the caller's object held. Each read below passes the field's present value as
  // its fallback, so this line is what makes missing keys take the defaults.
  config = EngineConfig();
  const std::string path = EngineConfigPath();
  CConfigFile file;
  file.Load(path.c_str(), HostFileSystem());  // a missing file leaves the defaults
  config.videoDriver = file.ReadString("Video", "Driver", config.videoDriver);
  config.audioPreference = file.ReadInt("Audio", "Preference", config.audioPreference);
  config.audioDriver = file.ReadString("Audio", "Driver", config.audioDriver);
  config.captureMode = file.ReadInt("VideoCapture", "Mode", config.captureMode);
  // Modes 0 to 2 are kept; 3 or -1 becomes 0.
  if (config.captureMode < 0 || config.captureMode > 2) config.captureMode = 0;
  config.captureTimer = file.ReadInt("VideoCapture", "Timer", config.captureTimer);
  // Zero and negative values fall back to the default, so users of the timer can rely on a
  // positive number.
  if (config.captureTimer <= 0) config.captureTimer = 1000;
  config.captureFrameRate = file.ReadInt("VideoCapture", "FrameRate", config.captureFrameRate);
  if (config.captureFrameRate <= 0) config.captureFrameRate = 1;
  config.networkAllowed = file.ReadBool("Network", "Allowed", config.networkAllowed);
  for (int player = 0; player < kNumPlayers; ++player) {
    ReadPlayer(file, player, config.players[player]);
  }
  // The result is ignored: the loaded settings stay in force even if the file cannot be written.
  // This comes after the corrections, so the corrected values are what is saved.
  SaveEngineConfig(config, path);
}

// A fresh file holds exactly the engine's keys, so keys added by hand are dropped.
bool SaveEngineConfig(const EngineConfig& config, const std::string& path) {
  CConfigFile file;
  file.WriteString("Video", "Driver", config.videoDriver);
  file.WriteInt("Audio", "Preference", config.audioPreference);
  file.WriteString("Audio", "Driver", config.audioDriver);
  file.WriteInt("VideoCapture", "Mode", config.captureMode);
  file.WriteInt("VideoCapture", "Timer", config.captureTimer);
  file.WriteInt("VideoCapture", "FrameRate", config.captureFrameRate);
  file.WriteBool("Network", "Allowed", config.networkAllowed);
  for (int player = 0; player < kNumPlayers; ++player) {
    WritePlayer(file, player, config.players[player]);
  }
  return file.Save(path.c_str(), HostFileSystem());
}

PlayerInputConfig ToPlayerInputConfig(const PlayerKeyNames& keys) {
  PlayerInputConfig input;
  // Loading checks a name's length only, so an unknown name survives in the file and turns into -1
  // here.
  input.keyUp = ParseKeyName(keys.up);
  input.keyDown = ParseKeyName(keys.down);
  input.keyLeft = ParseKeyName(keys.left);
  input.keyRight = ParseKeyName(keys.right);
  input.keyboardAllowed = keys.keyboardInputAllowed;
  input.joypadAllowed = keys.joypadInputAllowed;
  return input;
}

void ApplyPlayerInputConfigs(const EngineConfig& config) {
  for (int player = 0; player < kNumPlayers; ++player) {
    SetPlayerConfig(player, ToPlayerInputConfig(config.players[player]));
  }
}
