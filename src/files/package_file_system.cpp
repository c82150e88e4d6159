/*
 * Opens a package by checking its header and loading its whole directory, with a reduced name kept
 * for each record: `directory[i]` and `lookupNames[i]` describe the same entry. A read searches
 * those names and gets an entry file that shares the package's stream, with the host file system
 * asked before or after according to `allowHostFiles`. Other modes go straight to the host. If
 * loading fails, the constructor discards what was read so far.
 */
#include "files/package_file_system.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "files/byte_reader.h"
#include "files/default_file_system.h"
#include "files/host_files.h"
#include "files/name_reduction.h"
#include "files/package_file.h"

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kRecordSize = 16;
constexpr char kSignature[] = ".vkg";
constexpr unsigned kVersion = 1;
// A deflate stream gives at most 258 bytes for every two bits it holds.
constexpr std::uint64_t kMostInflatedPerByte = 1032;

off_t StreamSize(std::FILE* stream) {
  // This leaves the stream at its end, so whatever reads next must seek first, as ReadHeader does.
  if (fseeko(stream, 0, SEEK_END) != 0) {
    return -1;
  }
  return ftello(stream);
}

struct PackageHeader {
  std::uint32_t entryCount;
  std::uint32_t directoryOffset;
};

// The 16 bytes at the start: signature, version 1, entry count, directory offset, 2 reserved.
bool ReadHeader(std::FILE* stream, PackageHeader& header) {
  unsigned char bytes[kHeaderSize];
  if (fseeko(stream, 0, SEEK_SET) != 0 ||
      std::fread(bytes, 1, kHeaderSize, stream) != kHeaderSize) {
    return false;
  }
  ByteReader reader(bytes, sizeof bytes);
  const std::string signature = reader.Text(4);
  const unsigned version = reader.U16();
  header.entryCount = reader.U32();
  header.directoryOffset = reader.U32();
  return reader.Ok() && signature == kSignature && version == kVersion;
}

// One directory record: 2 unused bytes, the name length (with its zero byte), data offset,
// uncompressed size, compressed size, then the name. `remaining` is what the file still holds.
bool ReadRecord(std::FILE* stream, std::uint64_t& remaining, CPackageFileSystem::Entry& entry) {
  unsigned char bytes[kRecordSize];
  if (remaining < kRecordSize || std::fread(bytes, 1, kRecordSize, stream) != kRecordSize) {
    return false;
  }
  remaining -= kRecordSize;
  ByteReader reader(bytes, sizeof bytes);
  reader.Skip(2);
  const unsigned nameLength = reader.U16();
  entry.offset = reader.U32();
  entry.uncompressedSize = reader.U32();
  entry.compressedSize = reader.U32();
  // The length is compared with what the file still holds before the string is sized and read.
  if (!reader.Ok() || nameLength > remaining) {
    return false;
  }
  remaining -= nameLength;
  entry.path.assign(nameLength, '\0');
  if (std::fread(entry.path.data(), 1, nameLength, stream) != nameLength) {
    return false;
  }
  entry.path.resize(std::strlen(entry.path.c_str()));  // the path ends at its zero byte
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
  // A failure can come after some records were stored, and IsOpen looks only at `directory`, so
  // the partial list has to go.
  if (!ReadDirectory()) {
    directory.clear();
    lookupNames.clear();
    stream.reset();
  }
}

CPackageFileSystem::~CPackageFileSystem() = default;

bool CPackageFileSystem::ReadDirectory() {
  PackageHeader header;
  const off_t fileSize = StreamSize(stream.get());
  // The offset must not exceed the file size, or the unsigned subtraction below would wrap to a
  // huge remainder.
  if (fileSize < 0 || !ReadHeader(stream.get(), header) || fileSize < header.directoryOffset) {
    return false;
  }
  packageSize = static_cast<std::uint64_t>(fileSize);
  // What the rest of the file can hold bounds every count and length before anything is kept.
  std::uint64_t remaining = static_cast<std::uint64_t>(fileSize) - header.directoryOffset;
  // With 160 bytes left at most 10 records fit, so a count of 11 is refused before `directory` is
  // resized.
  if (header.entryCount > remaining / kRecordSize ||
      fseeko(stream.get(), header.directoryOffset, SEEK_SET) != 0) {
    return false;
  }
  directory.resize(header.entryCount);
  for (Entry& entry : directory) {
    // Records and their names lie back to back, so each read starts where the last one stopped,
    // without a seek.
    if (!ReadRecord(stream.get(), remaining, entry)) {
      return false;
    }
    // A path that cannot be reduced still adds an empty optional, which keeps the two vectors in
    // step.
    lookupNames.push_back(ReduceName(entry.path));
  }
  return !directory.empty();
}

// If 10 compressed bytes are present, the limit is 10320: a stated size of 1000000 becomes 10320,
// while 500 stays 500. An entry that starts at or past the end of the package gets 0.
unsigned CPackageFileSystem::MostInflated(const Entry& entry) const {
  const std::uint64_t present =
      entry.offset < packageSize
          ? std::min<std::uint64_t>(entry.compressedSize, packageSize - entry.offset)
          : 0;
  return static_cast<unsigned>(
      std::min<std::uint64_t>(entry.uncompressedSize, present * kMostInflatedPerByte));
}

std::unique_ptr<IFile> CPackageFileSystem::OpenEntry(const char* path) const {
  const std::optional<std::string> name = ReduceName(path);
  // Two empty optionals compare equal, so without this exit a path with no reduced form would
  // match an entry that has none either.
  if (!name) {
    return nullptr;
  }
  for (size_t i = 0; i < directory.size(); ++i) {
    if (lookupNames[i] == name) {
      const Entry& entry = directory[i];
      return std::make_unique<CPackageFile>(stream, entry.offset, MostInflated(entry),
                                            entry.compressedSize);
    }
  }
  return nullptr;
}

std::unique_ptr<IFile> CPackageFileSystem::Open(const char* path, int mode) {
  // A null path must leave here too, because OpenEntry turns the path into a string_view, which
  // cannot be made from null.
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
