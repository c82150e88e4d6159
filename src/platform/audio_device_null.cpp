/*
 * Stands in for real audio output: its streams only remember whether they play and repeat, so
 * callers can query them as usual. The devices check that there is a file and then hand out such a
 * stream, without looking at the contents.
 */
#include "files/default_file_system.h"
#include "platform/audio_device.h"

namespace {

// Keeps the state a playing stream would have; a silent stream never ends by itself.
template <class Stream>
class CSilentStream final : public Stream {
public:
  void SetRepeat(bool value) override { repeat = value; }
  bool IsRepeating() const override { return repeat; }
  void Play() override { playing = true; }
  void Stop() override { playing = false; }
  bool IsPlaying() const override { return playing; }

private:
  // A new stream is stopped and does not repeat until its caller says so.
  bool repeat = false;
  bool playing = false;
};

class CNullAudioDevice : public IAudioDevice {
public:
  const char* GetName() const override { return "null"; }
  std::shared_ptr<IOutputStream> OpenStream(std::unique_ptr<IFile> file, bool) override {
    // The stream does not keep the file, which is released when this call ends.
    return file ? MakeSilentOutputStream() : nullptr;
  }
};

class CNullMidiDevice : public IMidiDevice {
public:
  const char* GetName() const override { return "null"; }
  std::shared_ptr<IMidiStream> OpenStream(const std::string& path) override {
    // The open is only a test that the file can be read; a missing file gives null, as a playing
    // device would.
    if (!HostFileSystem().Open(path.c_str(), FILE_READ)) return nullptr;
    return MakeSilentMidiStream();
  }
};

}  // namespace

std::unique_ptr<IAudioDevice> OpenNullAudioDevice() { return std::make_unique<CNullAudioDevice>(); }

std::unique_ptr<IMidiDevice> OpenNullMidiDevice() { return std::make_unique<CNullMidiDevice>(); }

std::shared_ptr<IOutputStream> MakeSilentOutputStream() {
  return std::make_shared<CSilentStream<IOutputStream>>();
}

std::shared_ptr<IMidiStream> MakeSilentMidiStream() {
  return std::make_shared<CSilentStream<IMidiStream>>();
}
