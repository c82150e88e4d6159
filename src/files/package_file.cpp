/*
 * Serves an entry's bytes by inflating them as they are asked for, through a small input buffer.
 * Read takes compressed bytes from Refill, and Seek is built on Read, throwing output away until
 * the target is reached. `position` counts bytes given out and `consumed` counts compressed bytes
 * taken in, so both must return to zero whenever the inflater is reset.
 */
#include "files/package_file.h"

#include <algorithm>
#include <climits>

CPackageFile::CPackageFile(std::shared_ptr<std::FILE> stream, unsigned dataOffset,
                           unsigned uncompressedSize, unsigned compressedSize)
    : stream(std::move(stream)),
      dataOffset(dataOffset),
      uncompressedSize(uncompressedSize),
      compressedSize(compressedSize) {
  inflating = inflateInit(&inflater) == Z_OK;
}

CPackageFile::~CPackageFile() { inflateEnd(&inflater); }

int CPackageFile::Size() {
  return static_cast<int>(std::min<unsigned>(uncompressedSize, INT_MAX));
}

int CPackageFile::Read(void* buffer, int count) {
  // At position 90 of 100, a count of 50 becomes 10; a negative count skips the loop and gives 0.
  const int wanted = std::min(count, Size() - position);
  int produced = 0;
  while (produced < wanted && inflating) {
    if (inflater.avail_in == 0) {
      Refill();
    }
    const unsigned inputBefore = inflater.avail_in;
    inflater.next_out = static_cast<Bytef*>(buffer) + produced;
    inflater.avail_out = static_cast<unsigned>(wanted - produced);
    const int status = inflate(&inflater, Z_NO_FLUSH);
    const int delivered = wanted - produced - static_cast<int>(inflater.avail_out);
    produced += delivered;
    // Z_BUF_ERROR only says that no progress was possible this time, so it does not end the
    // stream; the next test decides whether to give up.
    if (status != Z_OK && status != Z_BUF_ERROR) {
      inflating = false;  // the end of the stream, or damaged data
    } else if (delivered == 0 && inflater.avail_in == inputBefore) {
      break;  // no input left: the entry's data is cut short
    }
  }
  position += produced;
  return produced;
}

void CPackageFile::Refill() {
  // Leaves `avail_in` at 0, which Read recognises as the end of the input once inflate delivers
  // nothing more.
  if (consumed >= compressedSize) {
    return;
  }
  const size_t wanted = std::min<size_t>(compressedSize - consumed, input.size());
  if (fseeko(stream.get(), static_cast<off_t>(dataOffset) + consumed, SEEK_SET) != 0) {
    return;
  }
  const size_t got = std::fread(input.data(), 1, wanted, stream.get());
  consumed += static_cast<unsigned>(got);
  inflater.next_in = input.data();
  inflater.avail_in = static_cast<unsigned>(got);
}

void CPackageFile::Restart() {
  inflateEnd(&inflater);
  inflater = z_stream{};
  inflating = inflateInit(&inflater) == Z_OK;
  position = 0;
  consumed = 0;
}

void CPackageFile::Skip(int count) {
  std::array<unsigned char, 4096> discarded;
  while (count > 0) {
    const int got = Read(discarded.data(), std::min<int>(count, discarded.size()));
    // A short entry would otherwise loop here forever; `position` then stays before the target.
    if (got == 0) {
      return;
    }
    count -= got;
  }
}

void CPackageFile::Seek(int target) {
  target = std::clamp(target, 0, Size());
  if (target < position) {
    Restart();
  }
  Skip(target - position);
}
