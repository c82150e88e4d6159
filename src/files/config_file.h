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

  // Replaces the whole content with the file's. A line of blanks alone is skipped like an empty
  // line, so nothing after it is lost.
  bool Load(const char* fileName, IFileSystem& fileSystem);
  // Writes a temporary file beside the target through the file system and renames it over the
  // target on the host (both file systems write host files), so a failed save never leaves a
  // half-written file: the old file stays as it was and the temporary file is removed.
  bool Save(const char* fileName, IFileSystem& fileSystem) const;

  // Reading a missing key stores the default under it.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue);
  // The leading decimal integer of the value (clamped to the int range), 0 when there is none.
  int ReadInt(const std::string& section, const std::string& key, int defaultValue);
  // The leading decimal floating-point number of the value, 0 when there is none.
  double ReadDouble(const std::string& section, const std::string& key, double defaultValue);
  // True when ReadInt gives anything but 0.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue);

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInt(const std::string& section, const std::string& key, int value);
  // General notation with 6 significant digits, as "%g" writes it.
  void WriteDouble(const std::string& section, const std::string& key, double value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Whether a key or value read back from a saved file is the one written, and its line leaves
  // every other key alone: neither may hold a line break, and a key may hold no "=" and must
  // not begin with a blank or "[" (the reader would take those for another key or a section).
  static bool IsStorableKey(const std::string& key);
  static bool IsStorableValue(const std::string& value);

  // Only the section index -1 (all sections together) is meaningful.
  int GetNumKeys(int section) const;
  std::string GetKey(int section, int index) const;

private:
  using Section = std::map<std::string, std::string>;

  void ApplyLine(const std::string& line, std::string& currentSection);
  std::string ToText() const;

  std::map<std::string, Section> sections;
};

// Reads one line (LF ends it, CR is dropped anywhere); false when no more input may follow.
// The last line of a file is delivered with the result false.
bool ReadLine(IFile* file, std::string& line);
