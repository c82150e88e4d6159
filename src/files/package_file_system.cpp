#include "files/package_file_system.h"

#include <cstdint>
#include <cstring>

#include "files/default_file_system.h"
#include "files/host_files.h"
#include "files/package_file.h"

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kRecordSize = 16;
constexpr char kSignature[4] = {'.', 'v', 'k', 'g'};
constexpr unsigned kVersion = 1;

unsigned ReadU16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

std::uint32_t ReadU32(const unsigned char* bytes) {
  return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
         (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
}

off_t StreamSize(std::FILE* stream) {
  if (fseeko(stream, 0, SEEK_END) != 0) {
    return -1;
  }
  return ftello(stream);
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "/" and "\" count as equal; everything else must match exactly.
bool SamePackagePath(const std::string& entryPath, const char* path) {
  size_t i = 0;
  for (; i < entryPath.size() && path[i]; ++i) {
    const char a = entryPath[i];
    const char b = path[i];
    if (a != b && !(IsSeparator(a) && IsSeparator(b))) {
      return false;
    }
  }
  return i == entryPath.size() && !path[i];
}

struct PackageHeader {
  std::uint32_t entryCount;
  std::uint32_t directoryOffset;
};

// The 16 bytes at the start: signature, version 1, entry count, directory offset, 2 reserved.
bool ReadHeader(std::FILE* stream, PackageHeader& header) {
  unsigned char bytes[kHeaderSize];
  if (fseeko(stream, 0, SEEK_SET) != 0 || std::fread(bytes, 1, kHeaderSize, stream) != kHeaderSize ||
      std::memcmp(bytes, kSignature, sizeof kSignature) != 0 || ReadU16(bytes + 4) != kVersion) {
    return false;
  }
  header.entryCount = ReadU32(bytes + 6);
  header.directoryOffset = ReadU32(bytes + 10);
  return true;
}

// One directory record: 2 unused bytes, the name length (with its zero byte), data offset,
// uncompressed size, compressed size, then the name. `remaining` is what the file still holds.
bool ReadRecord(std::FILE* stream, std::uint64_t& remaining, CPackageFileSystem::Entry& entry) {
  unsigned char bytes[kRecordSize];
  if (remaining < kRecordSize || std::fread(bytes, 1, kRecordSize, stream) != kRecordSize) {
    return false;
  }
  remaining -= kRecordSize;
  const unsigned nameLength = ReadU16(bytes + 2);
  if (nameLength > remaining) {
    return false;
  }
  remaining -= nameLength;
  entry.path.assign(nameLength, '\0');
  if (std::fread(entry.path.data(), 1, nameLength, stream) != nameLength) {
    return false;
  }
  entry.path.resize(std::strlen(entry.path.c_str()));  // the path ends at its zero byte
  entry.offset = ReadU32(bytes + 4);
  entry.uncompressedSize = ReadU32(bytes + 8);
  entry.compressedSize = ReadU32(bytes + 12);
  return true;
}

}  // namespace

CPackageFileSystem::CPackageFileSystem(const char* packagePath, bool allowHostFiles)
    : allowHostFiles(allowHostFiles) {
  std::FILE* file = packagePath ? std::fopen(ToHostPath(packagePath).c_str(), "rbe") : nullptr;
  if (!file) {
    return;
  }
  stream.reset(file, std::fclose);
  if (!ReadDirectory()) {
    directory.clear();
    stream.reset();
  }
}

CPackageFileSystem::~CPackageFileSystem() = default;

bool CPackageFileSystem::ReadDirectory() {
  PackageHeader header;
  const off_t fileSize = StreamSize(stream.get());
  if (!ReadHeader(stream.get(), header) || fileSize < header.directoryOffset) {
    return false;
  }
  // What the rest of the file can hold bounds every count and length before anything is kept.
  std::uint64_t remaining = static_cast<std::uint64_t>(fileSize) - header.directoryOffset;
  if (header.entryCount > remaining / kRecordSize ||
      fseeko(stream.get(), header.directoryOffset, SEEK_SET) != 0) {
    return false;
  }
  directory.resize(header.entryCount);
  for (Entry& entry : directory) {
    if (!ReadRecord(stream.get(), remaining, entry)) {
      return false;
    }
  }
  return !directory.empty();
}

std::unique_ptr<IFile> CPackageFileSystem::OpenEntry(const char* path) const {
  for (const Entry& entry : directory) {
    if (SamePackagePath(entry.path, path)) {
      return std::make_unique<CPackageFile>(stream, entry.offset, entry.uncompressedSize,
                                            entry.compressedSize);
    }
  }
  return nullptr;
}

std::unique_ptr<IFile> CPackageFileSystem::Open(const char* path, int mode) {
  if (!path || mode != FILE_READ) {
    return HostFileSystem().Open(path, mode);
  }
  if (allowHostFiles) {
    std::unique_ptr<IFile> hostFile = HostFileSystem().Open(path, mode);
    return hostFile ? std::move(hostFile) : OpenEntry(path);
  }
  std::unique_ptr<IFile> entryFile = OpenEntry(path);
  return entryFile ? std::move(entryFile) : HostFileSystem().Open(path, mode);
}
