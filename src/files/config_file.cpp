/*
 * Parses settings text into a map of section maps and writes it back in the same form. Load hands
 * each line to ApplyLine, which carries the current section from one line to the next, and Save
 * writes what ToText builds. The typed reads and writes go through ReadString and WriteString, so
 * the map holds only text. A read can insert its default, which then shows up in GetNumKeys,
 * GetKey and the next Save.
 */
#include "files/config_file.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "files/host_files.h"

namespace {

constexpr const char* kBlanks = " \t\n\v\f\r";
constexpr int kDoubleDigits = 6;

std::string FormatInt(int value) { return std::to_string(value); }

// The same text as "%g", independent of the process's locale.
std::string FormatDouble(double value) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, kDoubleDigits);
  // to_chars writes no terminating zero, so the end comes from result.ptr.
  return std::string(text, result.ptr);
}

// Blanks, an optional sign and the leading decimal digits; values beyond the int range clamp.
int ParseLeadingInt(const std::string& text) {
  size_t i = text.find_first_not_of(kBlanks);
  if (i == std::string::npos) {
    return 0;
  }
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') {
    ++i;
  }
  // One more than INT_MAX, so "-2147483648" keeps its full magnitude, while "2147483648" clamps to
  // 2147483647 below. Capping at each digit keeps the product inside long long however many digits
  // follow.
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
  }
  const long long value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// The leading decimal number (also "inf" and "nan", which WriteDouble can write); hexadecimal
// text is not a decimal number and reads as 0.
double ParseLeadingDouble(const std::string& text) {
  size_t i = text.find_first_not_of(kBlanks);
  if (i == std::string::npos) {
    return 0;
  }
  if (text[i] == '-' || text[i] == '+') {
    ++i;
  }
  // strtod_l would accept hexadecimal and read "0x10" as 16. The index only serves this test; the
  // conversion starts again from the whole text and skips blanks and sign itself.
  if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
    return 0;
  }
  // Made once and kept for the process, so "." stays the decimal point whatever locale is set.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t());
  return strtod_l(text.c_str(), nullptr, cLocale);
}

bool WriteAll(IFileSystem& fileSystem, const std::string& path, const std::string& text) {
  std::unique_ptr<IFile> file = fileSystem.Open(path.c_str(), FILE_WRITE);
  if (!file) {
    return false;
  }
  const int size = static_cast<int>(text.size());
  // The size test comes first, so a text too long for int is never written with a wrapped count.
  return text.size() <= INT_MAX && file->Write(text.data(), size) == size;
}

}  // namespace

bool ReadLine(IFile* file, std::string& line) {
  line.clear();
  char c;
  if (!file || file->Read(&c, 1) != 1) {
    return false;
  }
  for (;;) {
    if (c == '\n') {
      return true;
    }
    if (c != '\r') {
      line += c;
    }
    if (file->Read(&c, 1) != 1) {
      return false;
    }
  }
}

bool CConfigFile::Load(const char* fileName, IFileSystem& fileSystem) {
  // Cleared before the open, so a failed load leaves no sections behind.
  sections.clear();
  std::unique_ptr<IFile> file = fileName ? fileSystem.Open(fileName, FILE_READ) : nullptr;
  if (!file) {
    return false;
  }
  std::string currentSection;
  std::string line;
  bool more;
  do {
    more = ReadLine(file.get(), line);
    // Applied even when ReadLine gave false, since a last line without LF still carries content.
    ApplyLine(line, currentSection);
  } while (more);
  return true;
}

void CConfigFile::ApplyLine(const std::string& line, std::string& currentSection) {
  const size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string::npos) {
    return;
  }
  if (line[start] == '[') {
    const size_t close = line.find(']', start + 1);
    // Without a "]" the name runs to the end of the line: "[video" opens "video".
    currentSection = line.substr(start + 1, close == std::string::npos ? close : close - start - 1);
    sections[currentSection];
    return;
  }
  const size_t equals = line.find('=', start);
  if (equals != std::string::npos) {
    // The first "=" splits and only blanks before the key are dropped: " a = b=c" stores "a " with
    // " b=c". A repeated key takes the later value.
    sections[currentSection][line.substr(start, equals - start)] = line.substr(equals + 1);
  }
}

bool CConfigFile::IsStorableKey(const std::string& key) {
  if (!key.empty() && (std::strchr(kBlanks, key[0]) || key[0] == '[')) {
    return false;
  }
  return key.find_first_of("=\n\r") == std::string::npos;
}

bool CConfigFile::IsStorableValue(const std::string& value) {
  return value.find_first_of("\n\r") == std::string::npos;
}

std::string CConfigFile::ToText() const {
  std::string text;
  // The empty name sorts first, so its keys precede every header and load back into the unnamed
  // section.
  for (const auto& [name, section] : sections) {
    if (!name.empty()) {
      text += "[" + name + "]\n";
    }
    for (const auto& [key, value] : section) {
      text += key + "=" + value + "\n";
    }
    text += "\n";
  }
  return text;
}

bool CConfigFile::Save(const char* fileName, IFileSystem& fileSystem) const {
  if (!fileName) {
    return false;
  }
  const std::string temporary = UnusedHostName(fileName);
  if (!WriteAll(fileSystem, temporary, ToText()) || !ReplaceHostFile(temporary, fileName)) {
    RemoveHostFile(temporary);
    return false;
  }
  return true;
}

std::string CConfigFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) {
  // An existing value wins even when empty; ReadInt then gives 0, not the default.
  return sections[section].try_emplace(key, defaultValue).first->second;
}

int CConfigFile::ReadInt(const std::string& section, const std::string& key, int defaultValue) {
  return ParseLeadingInt(ReadString(section, key, FormatInt(defaultValue)));
}

double CConfigFile::ReadDouble(const std::string& section, const std::string& key,
                               double defaultValue) {
  // The default makes the trip through text too: a missing key with default 0.1234567 gives
  // 0.123457.
  return ParseLeadingDouble(ReadString(section, key, FormatDouble(defaultValue)));
}

bool CConfigFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) {
  return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

void CConfigFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
  sections[section][key] = value;
}

void CConfigFile::WriteInt(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, FormatInt(value));
}

void CConfigFile::WriteDouble(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, FormatDouble(value));
}

void CConfigFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

int CConfigFile::GetNumKeys(int section) const {
  if (section != -1) {
    return 0;
  }
  size_t count = 0;
  for (const auto& entry : sections) {
    count += entry.second.size();
  }
  return static_cast<int>(std::min<size_t>(count, INT_MAX));
}

std::string CConfigFile::GetKey(int section, int index) const {
  if (section != -1 || index < 0) {
    return "";
  }
  for (const auto& entry : sections) {
    const Section& keys = entry.second;
    if (static_cast<size_t>(index) < keys.size()) {
      return std::next(keys.begin(), index)->first;
    }
    // With sections of 2 and 3 keys, index 3 becomes 1 here and finds the second section's second
    // key. The test above keeps it from going negative.
    index -= static_cast<int>(keys.size());
  }
  return "";
}
