#pragma once
// CPackageFile: one entry of a package, inflated on the fly from its zlib stream.
#include <zlib.h>

#include <array>
#include <cstdio>
#include <memory>

#include "files/file.h"

class CPackageFile final : public IFile {
public:
  CPackageFile(std::shared_ptr<std::FILE> stream, unsigned dataOffset, unsigned uncompressedSize,
               unsigned compressedSize);
  ~CPackageFile() override;
  CPackageFile(const CPackageFile&) = delete;
  CPackageFile& operator=(const CPackageFile&) = delete;

  // Damaged or missing data makes reads short.
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override { return 0; }
  int Size() override;
  int Tell() override { return position; }
  // Forward seeks inflate and discard the bytes between; backward seeks start over.
  void Seek(int position) override;

private:
  void Restart();
  void Refill();
  void Skip(int count);

  // Every refill seeks first, so entry files of one package can be read interleaved.
  std::shared_ptr<std::FILE> stream;
  unsigned dataOffset;
  unsigned uncompressedSize;
  unsigned compressedSize;
  int position = 0;
  unsigned consumed = 0;
  z_stream inflater{};
  bool inflating = false;  // false once the stream has ended or turned out damaged
  std::array<unsigned char, 4096> input;
};
