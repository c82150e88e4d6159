/*
 * Opens an SDL output device and keeps it running on silence. The device object owns both the SDL
 * device and one start of SDL's audio subsystem, and gives both back when destroyed.
 */
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/audio_device.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

// One SDL output device. It plays silence until the mixer feeds it.
class CSdlAudioDevice : public IAudioDevice {
public:
  // Takes over an open device whose audio subsystem was started for it, as OpenSdlAudioDevice
  // does.
  explicit CSdlAudioDevice(SDL_AudioDeviceID device) : device(device) {}
  ~CSdlAudioDevice() override {
    // The device is closed while its subsystem is still up.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  CSdlAudioDevice(const CSdlAudioDevice&) = delete;
  CSdlAudioDevice& operator=(const CSdlAudioDevice&) = delete;

  const char* GetName() const override { return "sdl"; }
  // FIXME: decode and mix the file once the sound layer exists; until then its sounds are
  // silent streams.
  std::shared_ptr<IOutputStream> OpenStream(std::unique_ptr<IFile> file, bool) override {
    return file ? MakeSilentOutputStream() : nullptr;
  }

  // SDL calls this from its audio thread and expects the whole buffer to be filled. Zero bytes are
  // silence for float samples.
  static void SDLCALL FillSilence(void*, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<size_t>(length));
  }

private:
  SDL_AudioDeviceID device;
};

}  // namespace

std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(const std::string& name) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "Audio: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec wanted = {};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = CSdlAudioDevice::FillSilence;
  const char* deviceName = name == "default" ? nullptr : name.c_str();
  SDL_AudioSpec obtained;
  // With 0 allowed changes SDL converts to the hardware's format itself, so the callback gets the
  // wanted one: 1024 frames x 2 channels x 4 bytes = 8192 bytes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(deviceName, 0, &wanted, &obtained, 0);
  if (device == 0) {
    std::fprintf(stderr, "Audio: could not open the device '%s': %s\n", name.c_str(),
                 SDL_GetError());
    // SDL counts subsystem starts, so the one above is undone here, where no device object exists
    // to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; 0 starts the callbacks.
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<CSdlAudioDevice>(device);
}
