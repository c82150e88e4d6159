/*
 * Holds the process's one audio device and one MIDI device and passes requests for sounds on to
 * them. OpenAudio leaves either both open or neither; before it succeeds and after CloseAudio, the
 * stream functions return null.
 */
#include "platform/audio.h"

#include "platform/audio_device.h"

namespace {

// The process's two devices.
struct AudioDevices {
  std::unique_ptr<IAudioDevice> audio;
  std::unique_ptr<IMidiDevice> midi;
};

AudioDevices devices;

std::unique_ptr<IAudioDevice> OpenAudioDevice(int preference, const std::string& driver) {
  switch (preference) {
    case 0: {
      std::unique_ptr<IAudioDevice> device = OpenSdlAudioDevice(driver);
      // The move is required, because the conditional operator makes a new unique_ptr and `device`
      // cannot be copied into it.
      return device ? std::move(device) : OpenNullAudioDevice();
    }
    case 1:
      return OpenSdlAudioDevice(driver);
    case 2:
      return OpenNullAudioDevice();
    default:
      return nullptr;
  }
}

// FIXME: the default MIDI device (a synthesizer) comes with the sound layer; until then every
// preference opens the "null" MIDI device.
std::unique_ptr<IMidiDevice> OpenMidiDevice(int preference) {
  if (preference < 0 || preference > 2) return nullptr;
  return OpenNullMidiDevice();
}

}  // namespace

bool OpenAudio(int preference, const std::string& driver) {
  // The old devices go first, so a failed call also ends the audio that was open before.
  CloseAudio();
  devices.audio = OpenAudioDevice(preference, driver);
  devices.midi = OpenMidiDevice(preference);
  if (devices.audio && devices.midi) return true;
  // One of the two may have opened; it must not stay behind alone.
  CloseAudio();
  return false;
}

void CloseAudio() {
  devices.audio.reset();
  devices.midi.reset();
}

std::shared_ptr<IOutputStream> OpenSoundStream(std::unique_ptr<IFile> file, bool streaming) {
  return devices.audio ? devices.audio->OpenStream(std::move(file), streaming) : nullptr;
}

std::shared_ptr<IMidiStream> OpenMidiStream(const std::string& path) {
  return devices.midi ? devices.midi->OpenStream(path) : nullptr;
}
