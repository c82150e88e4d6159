#pragma once
// CConfigFile: the engine's one settings format. Named sections of string keys and values,
// ordered byte-wise; numbers are converted on every read and write.
#include <map>
#include <string>

#include "files/file.h"

class CConfigFile {
public:
  CConfigFile() = default;
  CConfigFile(const char* fileName, IFileSystem& fileSystem) { Load(fileName, fileSystem); }

  bool Load(const char* fileName, IFileSystem& fileSystem);
  // Writes a temporary file beside the target and renames it over the target when the file
  // system is the host's, so a failed save never leaves a half-written file.
  bool Save(const char* fileName, IFileSystem& fileSystem) const;

  // Reading a missing key stores the default under it.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue);
  int ReadInt(const std::string& section, const std::string& key, int defaultValue);
  double ReadDouble(const std::string& section, const std::string& key, double defaultValue);
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue);

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInt(const std::string& section, const std::string& key, int value);
  void WriteDouble(const std::string& section, const std::string& key, double value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Only the section index -1 (all sections together) is meaningful.
  int GetNumKeys(int section) const;
  std::string GetKey(int section, int index) const;

private:
  using Section = std::map<std::string, std::string>;
  std::map<std::string, Section> sections;
};

// Reads one line (LF ends it, CR is dropped anywhere); false when no more input may follow.
// The last line of a file is delivered with the result false.
bool ReadLine(IFile* file, std::string& line);
