#pragma once
// "engine.ini": the machine's choices, read once at start and written back normalised.
#include <string>

#include "platform/input.h"

struct PlayerKeyNames {
  std::string up, down, left, right;
  bool keyboardInputAllowed = true;
  bool joypadInputAllowed = true;
};

struct EngineConfig {
  std::string videoDriver = "standard32.so";
  int audioPreference = 0;
  std::string audioDriver = "default";
  int captureMode = 0;
  int captureTimer = 1000;
  int captureFrameRate = 1;
  bool networkAllowed = true;
  PlayerKeyNames players[kNumPlayers];
  EngineConfig();
};

// Reads base directory + "/engine.ini" (missing: defaults), then writes it back.
void LoadEngineConfig(EngineConfig& config);
bool SaveEngineConfig(const EngineConfig& config, const std::string& path);

// A player's key names as key codes (-1 where a name does not parse) with the two flags.
PlayerInputConfig ToPlayerInputConfig(const PlayerKeyNames& keys);
// Hands the four players' settings to the input layer.
void ApplyPlayerInputConfigs(const EngineConfig& config);
