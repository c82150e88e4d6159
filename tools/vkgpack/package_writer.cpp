/*
 * Builds a package in memory and then writes it out in one go. Each entry is checked and
 * compressed, its data is appended to the package, and its record goes to a separate directory
 * buffer. Once all the data is placed, the directory is appended and the header, reserved as zeros
 * at the start, is filled in with its offset.
 */
#include "package_writer.h"

#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "files/byte_reader.h"

namespace {

constexpr std::uint16_t kVersion = 1;
// Must equal what Header() produces: 4 + 2 + 4 + 4 + 2 bytes.
constexpr size_t kHeaderSize = 16;
// Entries are read back through 32-bit signed file sizes and positions.
constexpr std::uint64_t kLargestEntry = INT_MAX;
constexpr std::uint64_t kLargestOffset = UINT32_MAX;
constexpr size_t kLargestNameLength = UINT16_MAX;  // the name length counts its zero byte

// compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
// replaces size with the real length, and the second resize trims the rest.
bool Compress(const std::string& bytes, std::string& compressed) {
  uLongf size = compressBound(bytes.size());
  compressed.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
                Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  compressed.resize(size);
  return true;
}

// One directory record: 2 unused bytes, name length, data offset, both sizes, the name.
void PutRecord(ByteWriter& directory, const PackageEntry& entry, std::uint32_t offset,
               std::uint32_t compressedSize) {
  directory.Zeros(2);
  // The path "save/a.txt" has 10 bytes and is stored with length 11. AppendEntry has already
  // checked the limits, so the narrowing casts here lose nothing.
  directory.U16(static_cast<std::uint16_t>(entry.path.size() + 1));
  directory.U32(offset);
  directory.U32(static_cast<std::uint32_t>(entry.bytes.size()));
  directory.U32(compressedSize);
  directory.Text(entry.path);
  directory.U8(0);
}

// Appends the entry's compressed data to `package` and its record to `directory`; false, with
// the reason in `error`, when the entry cannot be stored.
bool AppendEntry(const PackageEntry& entry, std::string& package, ByteWriter& directory,
                 std::string& error) {
  if (entry.path.size() + 1 > kLargestNameLength) {
    error = "name too long: " + entry.path.substr(0, 64) + "...";
    return false;
  }
  if (entry.bytes.size() > kLargestEntry) {
    error = "file larger than 2 GiB: " + entry.path;
    return false;
  }
  std::string compressed;
  if (!Compress(entry.bytes, compressed)) {
    error = "could not compress " + entry.path;
    return false;
  }
  // Offsets count from the start of the package, header included, so the first entry lies at 16.
  const std::uint64_t offset = package.size();
  // The sum is made in 64 bits; in 32 bits it could wrap around and pass the test.
  if (offset + compressed.size() > kLargestOffset) {
    error = "package larger than 4 GiB";
    return false;
  }
  PutRecord(directory, entry, static_cast<std::uint32_t>(offset),
            static_cast<std::uint32_t>(compressed.size()));
  package += compressed;
  return true;
}

// The 16 bytes at the start: signature, version, entry count, directory offset, 2 reserved.
std::string Header(std::uint32_t entryCount, std::uint32_t directoryOffset) {
  ByteWriter header;
  header.Text(".vkg");
  header.U16(kVersion);
  header.U32(entryCount);
  header.U32(directoryOffset);
  header.Zeros(2);
  return header.Take();
}

}  // namespace

// On failure the package is left holding the entries appended so far, without a directory or a
// filled header.
bool BuildPackage(const std::vector<PackageEntry>& entries, std::string& package,
                  std::string& error) {
  if (entries.size() > UINT32_MAX) {
    error = "too many files";
    return false;
  }
  package.assign(kHeaderSize, '\0');
  ByteWriter directory;
  for (const PackageEntry& entry : entries) {
    if (!AppendEntry(entry, package, directory, error)) {
      return false;
    }
  }
  // An empty entry list still gives a valid offset of 16, with no records after it.
  const std::uint64_t directoryOffset = package.size();
  if (directoryOffset > kLargestOffset) {
    error = "package larger than 4 GiB";
    return false;
  }
  package += directory.Data();
  package.replace(0, kHeaderSize, Header(static_cast<std::uint32_t>(entries.size()),
                                         static_cast<std::uint32_t>(directoryOffset)));
  return true;
}

// The package is complete before the output is opened, so an entry that cannot be stored leaves an
// existing file untouched.
bool WritePackage(const std::vector<PackageEntry>& entries, const std::string& outputPath,
                  std::string& error) {
  std::string package;
  if (!BuildPackage(entries, package, error)) {
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(outputPath.c_str(), "wb"),
                                                       std::fclose);
  if (!file) {
    error = "could not create " + outputPath;
    return false;
  }
  const bool written = std::fwrite(package.data(), 1, package.size(), file.get()) == package.size();
  // Closing flushes buffered data, so a full disk may show up only here. release() keeps the
  // deleter from closing the file a second time, and putting fclose first closes it even after a
  // short write.
  if (std::fclose(file.release()) != 0 || !written) {
    error = "could not write " + outputPath;
    return false;
  }
  return true;
}
