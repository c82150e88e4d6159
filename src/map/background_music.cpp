/*
 * Keeps or replaces the music as maps change, by comparing the requested name with the one last
 * started. Apply empties the slots before loading, so a failed load leaves no music and no name,
 * and the same name is tried afresh next time.
 */
#include "map/background_music.h"

namespace {

void RepeatAndPlay(ISoundStream* stream) {
  if (!stream) return;
  stream->SetRepeat(true);
  stream->Play();
}

}  // namespace

void BackgroundMusic::Release() {
  sound.reset();
  midi.reset();
  name.clear();
}

bool BackgroundMusic::Apply(const std::string& music, std::string& error) {
  if (!music.empty() && music != name) {
    Release();
    if (IsPlaylistName(music)) {
      if (!LoadPlaylist(music, error)) return false;
    } else {
      Load(music, true);
      if (!sound && !midi) {
        error = "Could not load background music '" + music + "'";
        return false;
      }
    }
  }
  // Also true after a load, because Release cleared the name. After "a.ogg", an empty request
  // skips loading, empties the name and calls Play on the held stream again.
  if (music != name) {
    name = music;
    RepeatAndPlay(sound.get());
    RepeatAndPlay(midi.get());
  }
  return true;
}

// A file that cannot be played leaves both slots empty.
void BackgroundMusic::Load(const std::string& music, bool streaming) {
  if (IsMidiName(music)) {
    midi = sounds.LoadMidi(music);
  } else {
    sound = sounds.LoadSound(music, streaming);
  }
}

// Only the first entry plays, decoded whole rather than streamed.
bool BackgroundMusic::LoadPlaylist(const std::string& music, std::string& error) {
  if (!sounds.ReadPlaylist(music, playlist)) {
    error = "Could not load playlist '" + music + "'";
    return false;
  }
  if (playlist.GetCount() > 0) Load(playlist.GetEntry(0), false);
  return true;
}
