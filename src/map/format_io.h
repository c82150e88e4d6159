#pragma once
// Pieces the map and tileset formats share: their length-prefixed strings, the limits of
// their unsigned fields, and writing a finished file in one go.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/byte_reader.h"
#include "files/file.h"

constexpr uint64_t kMaxU8 = 0xff;
constexpr uint64_t kMaxU16 = 0xffff;
constexpr uint64_t kMaxU32 = 0xffffffff;

// A string is an unsigned 16-bit byte count and that many bytes, with no terminator.
// False when the file ends first.
bool ReadString(ByteReader& in, std::string& text);
// False (and nothing written) when the text is longer than a count can say.
bool WriteString(ByteWriter& out, const std::string& text);

// The bytes from the file's current position to its end, as far as they can be read.
std::string ReadRestOfFile(IFile& file);

// Writes all of `bytes` with one call; false when the file takes fewer, or when they are
// more than a file of the file layer can hold.
bool WriteAllBytes(IFile& file, const std::string& bytes);

// Opens `path` for writing and writes `bytes`; false when it does not open or the write is
// short.
bool WriteFileBytes(const std::string& path, IFileSystem& fileSystem, const std::string& bytes);
