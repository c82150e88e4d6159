// The sound and map-saving services of CGameEngine: sound files and MIDI music below
// sounds/, playlists, and the maps and tilesets that scripts save. Every name is reduced and
// confined to the game like the other services' names.
#include "files/default_file_system.h"
#include "files/playlist.h"
#include "host/directory.h"
#include "map/map_data.h"
#include "platform/audio.h"
#include "shell/game_engine.h"
#include "shell/game_paths.h"

std::shared_ptr<IOutputStream> CGameEngine::LoadSound(const std::string& name, bool streaming) {
  std::optional<std::string> path = GameFilePath("sounds/", name);
  std::unique_ptr<IFile> file = path ? gameFiles.Open(path->c_str(), FILE_READ) : nullptr;
  return file ? OpenSoundStream(std::move(file), streaming) : nullptr;
}

// The MIDI device plays host files only, so MIDI music cannot come from a package.
std::shared_ptr<IMidiStream> CGameEngine::LoadMidi(const std::string& name) {
  if (!IsMidiName(name) || std::string(gameFiles.GetName()) != "default") return nullptr;
  std::optional<std::string> path = GameFilePath("sounds/", name);
  if (!path || !gameFiles.Confinement().Permits(*path, FILE_READ)) return nullptr;
  return OpenMidiStream(*path);
}

// A playlist is a host file named from the game's folder.
bool CGameEngine::ReadPlaylist(const std::string& name, Playlist& playlist) {
  std::optional<std::string> path = PathBelow("", name);
  return path && gameFiles.Confinement().Permits(*path, FILE_READ) &&
         playlist.Read(*path, HostFileSystem());
}

// Maps and tilesets are saved as host files below maps/, which is made when it is missing
// (a package game's working folder has none).
bool CGameEngine::SaveMap(const std::string& path, const MapData& map) {
  std::optional<std::string> reduced = PathBelow("", path);
  if (!reduced || !gameFiles.Confinement().Permits(*reduced, FILE_WRITE)) return false;
  MakeDirectory("maps");
  return map.Save(*reduced, HostFileSystem());
}

bool CGameEngine::SaveTileset(const std::string& path, const Tileset& tileset) {
  std::optional<std::string> reduced = PathBelow("", path);
  if (!reduced || !gameFiles.Confinement().Permits(*reduced, FILE_WRITE)) return false;
  MakeDirectory("maps");
  return tileset.Save(*reduced, HostFileSystem());
}
