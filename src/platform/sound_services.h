#pragma once
// The sounds of a running game: its sound files and the playlists the map engine plays
// background music from. CGameEngine implements the services; the map engine's music uses
// them through this interface.
#include <memory>
#include <string>

#include "platform/sound_stream.h"

class Playlist;

// A file name of MIDI music: it ends in ".mid", ".midi" or ".rmi", case included.
bool IsMidiName(const std::string& name);
// A file name of a playlist: it ends in ".m3u", case included.
bool IsPlaylistName(const std::string& name);

class ISoundServices {
public:
  virtual ~ISoundServices() = default;
  // The sound file "sounds/" + name of the game, streamed from its file or decoded whole;
  // null when it cannot be opened or played.
  virtual std::shared_ptr<IOutputStream> LoadSound(const std::string& name, bool streaming) = 0;
  // The MIDI file "sounds/" + name; null for a name that is not a MIDI name, for a game that
  // does not run from a host folder, and when it cannot be played.
  virtual std::shared_ptr<IMidiStream> LoadMidi(const std::string& name) = 0;
  // Reads the playlist file `name`, relative to the game's folder; false when it cannot be
  // read (the reader has printed why).
  virtual bool ReadPlaylist(const std::string& name, Playlist& playlist) = 0;
};
