#pragma once
// Sounds as the audio layer plays them: output streams of the audio device and MIDI streams of
// the MIDI device. Every holder of a stream shares it; the sound stops when the last holder
// lets it go.
#include <memory>

class ISoundStream {
public:
  virtual ~ISoundStream() = default;  // stops the sound
  virtual void SetRepeat(bool repeat) = 0;
  virtual bool IsRepeating() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

class IOutputStream : public ISoundStream {};
class IMidiStream : public ISoundStream {};
