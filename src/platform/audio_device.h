#pragma once
// The audio and MIDI devices, one backend file each: SDL output and "null" (silence).
#include <memory>
#include <string>

#include "files/file.h"
#include "platform/sound_stream.h"

class IAudioDevice {
public:
  virtual ~IAudioDevice() = default;  // stops the output and releases the device
  virtual const char* GetName() const = 0;
  // A sound read from `file`, streamed from it or decoded whole first; null when the device
  // cannot play it.
  virtual std::shared_ptr<IOutputStream> OpenStream(std::unique_ptr<IFile> file,
                                                    bool streaming) = 0;
};

class IMidiDevice {
public:
  virtual ~IMidiDevice() = default;
  virtual const char* GetName() const = 0;
  // The MIDI music of the host file at `path`; null when it cannot be opened.
  virtual std::shared_ptr<IMidiStream> OpenStream(const std::string& path) = 0;
};

// The SDL output device of that name ("default": the system's default output); null when it
// cannot be opened.
std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(const std::string& name);
// Silence: plays nothing, yet its streams keep their state as playing ones would. It accepts
// every file that opens.
std::unique_ptr<IAudioDevice> OpenNullAudioDevice();
std::unique_ptr<IMidiDevice> OpenNullMidiDevice();
// Streams of silence, as the "null" devices give them.
std::shared_ptr<IOutputStream> MakeSilentOutputStream();
std::shared_ptr<IMidiStream> MakeSilentMidiStream();
