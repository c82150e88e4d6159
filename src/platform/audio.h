#pragma once
// Audio start and stop: the process's audio device and MIDI device.
#include <string>

// Opens both devices by the engine configuration's audio preference: 0 the device named by
// `driver` ("default" is the system's default output), else the "null" device; 1 that device
// with no fallback; 2 the "null" devices; any other preference fails. True only when both
// devices are open.
bool OpenAudio(int preference, const std::string& driver);
// Releases the audio device, then the MIDI device.
void CloseAudio();
