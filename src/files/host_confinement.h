#pragma once
// The host folders that a game may reach, checked at the place each file really is: a game
// folder may hold symbolic links (a downloaded game can ship them), and a name that stays
// inside the folder can still lead anywhere through one.
#include <string>
#include <vector>

class HostConfinement {
public:
  // Holds nothing.
  HostConfinement() = default;
  // The roots are the real locations of `folders`, taken now; a folder that does not exist
  // is left out.
  explicit HostConfinement(const std::vector<std::string>& folders);

  // Whether the host entry at `path` (relative to the current directory, "\" or "/" between
  // folders) lies inside a root once every symbolic link on its way is followed. False when
  // there is no such entry or a link on its way leads nowhere.
  bool Holds(const std::string& path) const;

  // Whether `path` may be opened with `mode` (FileMode): an existing entry must be held; a
  // path that names nothing may be read (the host has nothing there, so only a package
  // entry can answer), and may be written when the folder it would be created in is held.
  bool Permits(const std::string& path, int mode) const;

private:
  bool IsInsideRoot(const std::string& realLocation) const;

  std::vector<std::string> roots;
};
