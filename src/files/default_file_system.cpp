#include "files/default_file_system.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>

#include "files/host_files.h"

namespace {

int ClampToFileSize(off_t value) {
  if (value < 0) {
    return 0;
  }
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// An IFile over one host stream opened in binary mode; it owns the stream.
class DefaultFile final : public IFile {
public:
  explicit DefaultFile(std::FILE* stream) : stream(stream) {}
  ~DefaultFile() override { std::fclose(stream); }
  DefaultFile(const DefaultFile&) = delete;
  DefaultFile& operator=(const DefaultFile&) = delete;

  int Read(void* buffer, int count) override {
    if (count <= 0) {
      return 0;
    }
    return static_cast<int>(std::fread(buffer, 1, count, stream));
  }

  int Write(const void* buffer, int count) override {
    if (count <= 0) {
      return 0;
    }
    return static_cast<int>(std::fwrite(buffer, 1, count, stream));
  }

  int Size() override {
    const off_t position = ftello(stream);
    fseeko(stream, 0, SEEK_END);
    const off_t end = ftello(stream);
    fseeko(stream, position, SEEK_SET);
    return ClampToFileSize(end);
  }

  int Tell() override { return ClampToFileSize(ftello(stream)); }

  void Seek(int position) override { fseeko(stream, position, SEEK_SET); }

private:
  std::FILE* stream;
};

// fopen opens folders for reading on this host; reading one fails later, so refuse it here.
bool IsFolder(std::FILE* stream) {
  struct stat status;
  return fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::unique_ptr<IFile> DefaultFileSystem::Open(const char* path, int mode) {
  const bool writing = (mode & FILE_WRITE) != 0;
  if (!path || !*path || (!writing && mode != FILE_READ)) {
    return nullptr;
  }
  // The host's names are case-sensitive, so opening checks the exact name of the file.
  std::FILE* stream = std::fopen(ToHostPath(path).c_str(), writing ? "wbe" : "rbe");
  if (!stream) {
    return nullptr;
  }
  if (writing) {
    std::setvbuf(stream, nullptr, _IONBF, 0);
  } else if (IsFolder(stream)) {
    std::fclose(stream);
    return nullptr;
  }
  return std::make_unique<DefaultFile>(stream);
}

DefaultFileSystem& HostFileSystem() {
  static DefaultFileSystem fileSystem;
  return fileSystem;
}
