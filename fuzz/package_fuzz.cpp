// Opens arbitrary bytes as a package and reads every entry fully, with backward and forward
// seeks, as a whole file, and two entries read interleaved; every way of reading must give
// the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "files/name_reduction.h"
#include "files/package_file_system.h"
#include "fuzz_temp_folder.h"

namespace {
// Bounds the inflated bytes per input, so that highly compressed entries keep the fuzzer fast.
constexpr int kEntryLimit = 1 << 20;
constexpr long kInputLimit = 8 << 20;


std::string ReadUpTo(IFile& file, int limit, int chunk) {
  std::string bytes;
  std::string buffer(chunk, '\0');
  while (static_cast<int>(bytes.size()) < limit) {
    const int got = file.Read(buffer.data(), std::min(chunk, limit - static_cast<int>(bytes.size())));
    Require(got >= 0 && got <= chunk);
    if (got == 0) {
      break;
    }
    bytes.append(buffer, 0, got);
  }
  return bytes;
}

// Reads one entry in several ways; the number of bytes inflated. An entry whose path climbs
// above the root is found by no path.
long CheckEntry(CPackageFileSystem& package, const std::string& path) {
  std::unique_ptr<IFile> file = package.Open(path.c_str(), FILE_READ);
  Require(file != nullptr || !ReduceName(path));
  if (!file) {
    return 0;
  }
  const int limit = std::min(file->Size(), kEntryLimit);
  const std::string first = ReadUpTo(*file, limit, 4000);
  Require(file->Tell() == static_cast<int>(first.size()));

  file->Seek(0);
  Require(file->Tell() == 0);
  Require(ReadUpTo(*file, limit, 777) == first);

  const int middle = static_cast<int>(first.size() / 2);
  file->Seek(middle);
  Require(ReadUpTo(*file, limit - middle, 5000) == first.substr(middle));
  file->Seek(middle / 2);
  Require(ReadUpTo(*file, 64, 64) == first.substr(middle / 2, 64));

  // A whole-file read gives the same bytes and is complete exactly when the entry holds its
  // size.
  if (file->Size() > kEntryLimit) {
    return 3L * static_cast<long>(first.size());
  }
  std::unique_ptr<IFile> again = package.Open(path.c_str(), FILE_READ);
  std::string whole;
  const bool complete = ReadWholeFile(*again, whole);
  Require(whole == first && complete == (static_cast<int>(whole.size()) == again->Size()));
  return 4L * static_cast<long>(first.size());
}

void CheckInterleaved(CPackageFileSystem& package, const std::string& a, const std::string& b) {
  std::unique_ptr<IFile> fileA = package.Open(a.c_str(), FILE_READ);
  std::unique_ptr<IFile> fileB = package.Open(b.c_str(), FILE_READ);
  std::unique_ptr<IFile> wholeA = package.Open(a.c_str(), FILE_READ);
  std::unique_ptr<IFile> wholeB = package.Open(b.c_str(), FILE_READ);
  Require(fileA && fileB && wholeA && wholeB);
  const int limit = 64 * 1024;
  std::string readA, readB;
  for (int round = 0; round < 32; ++round) {
    readA += ReadUpTo(*fileA, 2048, 2048);
    readB += ReadUpTo(*fileB, 1500, 1500);
  }
  Require(readA == ReadUpTo(*wholeA, static_cast<int>(readA.size()), limit));
  Require(readB == ReadUpTo(*wholeB, static_cast<int>(readB.size()), limit));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzTempFolder() + "/input.vkg";
  WriteFuzzFile(path, data, size);

  // Host files are never consulted: every read below names an entry of the package.
  CPackageFileSystem package(path.c_str(), false);
  if (!package.IsOpen()) {
    return 0;
  }
  const std::vector<CPackageFileSystem::Entry>& entries = package.Entries();
  long inflated = 0;
  for (size_t i = 0; i < entries.size() && inflated < kInputLimit; ++i) {
    inflated += CheckEntry(package, entries[i].path);
  }
  if (entries.size() >= 2 && ReduceName(entries[0].path) && ReduceName(entries[1].path)) {
    CheckInterleaved(package, entries[0].path, entries[1].path);
  }
  return 0;
}
