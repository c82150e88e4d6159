/*
 * Reads and writes strings with a 16-bit byte count in front, and moves whole blocks of bytes
 * between memory and files.
 */
#include "map/format_io.h"

#include <algorithm>
#include <climits>

bool ReadString(ByteReader& in, std::string& text) {
  const uint16_t length = in.U16();
  text = in.Text(length);
  return in.Ok();
}

bool WriteString(ByteWriter& out, const std::string& text) {
  if (text.size() > kMaxU16) {
    return false;
  }
  out.U16(static_cast<uint16_t>(text.size()));
  out.Text(text);
  return true;
}

std::string ReadRestOfFile(IFile& file) {
  std::string rest(std::max(file.Size() - file.Tell(), 0), '\0');
  size_t filled = 0;
  // A read may give fewer bytes than asked for, so each one continues where the last ended: 10
  // bytes read as 6 and then 4 take filled from 0 to 6 to 10.
  while (filled < rest.size()) {
    const int count = file.Read(&rest[filled], static_cast<int>(rest.size() - filled));
    if (count <= 0) {
      break;
    }
    filled += count;
  }
  rest.resize(filled);
  return rest;
}

bool WriteAllBytes(IFile& file, const std::string& bytes) {
  if (bytes.size() > INT_MAX) {
    return false;
  }
  const int count = static_cast<int>(bytes.size());
  return file.Write(bytes.data(), count) == count;
}

bool WriteFileBytes(const std::string& path, IFileSystem& fileSystem, const std::string& bytes) {
  // Tested before opening, so a block that is too large never opens the path for writing.
  if (bytes.size() > INT_MAX) {
    return false;
  }
  std::unique_ptr<IFile> file = fileSystem.Open(path.c_str(), FILE_WRITE);
  return file && WriteAllBytes(*file, bytes);
}
