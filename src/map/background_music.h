#pragma once
// The map engine's background music: one sound slot, one MIDI slot, the name of the music
// that was last started, and the playlist a ".m3u" music name is read into.
#include <memory>
#include <string>

#include "files/playlist.h"
#include "platform/sound_services.h"

class BackgroundMusic {
public:
  explicit BackgroundMusic(ISoundServices& sounds) : sounds(sounds) {}

  // Empties both slots, which stops the music, and forgets its name, so that the next map
  // with music starts it whatever its name.
  void Release();

  // Applies a map's music name. A name that is not empty and differs from the music's name
  // replaces the music: a playlist's first entry (none for an empty playlist), or the sound
  // or MIDI file itself. When the name differs (an empty one included) it becomes the music's
  // name and whatever the slots hold is set to repeat and played, so a map without music
  // keeps the music that plays. False with the error text when a playlist cannot be read or
  // a music file gives no sound; both slots and the name are empty then.
  bool Apply(const std::string& music, std::string& error);

  const std::string& GetName() const { return name; }
  const std::shared_ptr<IOutputStream>& GetSound() const { return sound; }
  const std::shared_ptr<IMidiStream>& GetMidi() const { return midi; }

private:
  void Load(const std::string& music, bool streaming);
  bool LoadPlaylist(const std::string& music, std::string& error);

  ISoundServices& sounds;
  std::shared_ptr<IOutputStream> sound;
  std::shared_ptr<IMidiStream> midi;
  std::string name;
  Playlist playlist;
};
