// The sound and map-saving services of CGameEngine: sound files and MIDI music below
// sounds/, playlists, and the maps and tilesets that scripts save.
#include "files/default_file_system.h"
#include "files/playlist.h"
#include "map/map_data.h"
#include "platform/audio.h"
#include "shell/game_engine.h"

std::shared_ptr<IOutputStream> CGameEngine::LoadSound(const std::string& name, bool streaming) {
  std::unique_ptr<IFile> file = fileSystem->Open(("sounds/" + name).c_str(), FILE_READ);
  return file ? OpenSoundStream(std::move(file), streaming) : nullptr;
}

// The MIDI device plays host files only, so MIDI music cannot come from a package.
std::shared_ptr<IMidiStream> CGameEngine::LoadMidi(const std::string& name) {
  if (!IsMidiName(name) || std::string(fileSystem->GetName()) != "default") return nullptr;
  return OpenMidiStream("sounds/" + name);
}

bool CGameEngine::ReadPlaylist(const std::string& name, Playlist& playlist) {
  return playlist.Read(name, HostFileSystem());
}

bool CGameEngine::SaveMap(const std::string& path, const MapData& map) {
  return map.Save(path, HostFileSystem());
}

bool CGameEngine::SaveTileset(const std::string& path, const Tileset& tileset) {
  return tileset.Save(path, HostFileSystem());
}
