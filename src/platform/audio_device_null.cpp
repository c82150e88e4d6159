#include "platform/audio_device.h"

namespace {

class CNullAudioDevice : public IAudioDevice {
public:
  const char* GetName() const override { return "null"; }
};

class CNullMidiDevice : public IMidiDevice {
public:
  const char* GetName() const override { return "null"; }
};

}  // namespace

std::unique_ptr<IAudioDevice> OpenNullAudioDevice() { return std::make_unique<CNullAudioDevice>(); }

std::unique_ptr<IMidiDevice> OpenNullMidiDevice() { return std::make_unique<CNullMidiDevice>(); }
