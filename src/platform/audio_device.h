#pragma once
// The audio and MIDI devices, one backend file each: SDL output and "null" (silence).
#include <memory>
#include <string>

class IAudioDevice {
public:
  virtual ~IAudioDevice() = default;  // stops the output and releases the device
  virtual const char* GetName() const = 0;
};

class IMidiDevice {
public:
  virtual ~IMidiDevice() = default;
  virtual const char* GetName() const = 0;
};

// The SDL output device of that name ("default": the system's default output); null when it
// cannot be opened.
std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(const std::string& name);
// Silence: accepts everything, plays nothing. Never fails.
std::unique_ptr<IAudioDevice> OpenNullAudioDevice();
std::unique_ptr<IMidiDevice> OpenNullMidiDevice();
