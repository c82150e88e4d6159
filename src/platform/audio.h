#pragma once
// Audio start and stop: the process's audio device and MIDI device, and the sounds they play.
#include <memory>
#include <string>

#include "files/file.h"
#include "platform/sound_stream.h"

// Opens both devices by the engine configuration's audio preference: 0 the device named by
// `driver` ("default" is the system's default output), else the "null" device; 1 that device
// with no fallback; 2 the "null" devices; any other preference fails. True only when both
// devices are open.
bool OpenAudio(int preference, const std::string& driver);
// Releases the audio device, then the MIDI device.
void CloseAudio();

// A sound of the audio device read from `file` (streamed, or decoded whole when `streaming`
// is false); null when no device is open or it refuses the file.
std::shared_ptr<IOutputStream> OpenSoundStream(std::unique_ptr<IFile> file, bool streaming);
// MIDI music of the MIDI device from the host file at `path`; null when no device is open or
// the file cannot be played.
std::shared_ptr<IMidiStream> OpenMidiStream(const std::string& path);
