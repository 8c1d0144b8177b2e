#include "screen/HandedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "screen/RuntimeError.h"
#include "screen/ShortNames.h"

namespace kov {

struct HandedFile::Descriptor {
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  ~Descriptor() { ::close(fd); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

HandedFile HandedFile::OfBytes(Text name, Text bytes) {
  HandedFile file;
  file.name_ = std::move(name);
  file.bytes_ = std::make_shared<const Text>(std::move(bytes));
  return file;
}

HandedFile HandedFile::OfDescriptor(Text name, int fd) {
  HandedFile file;
  file.name_ = std::move(name);
  file.file_ = std::make_shared<const Descriptor>(fd);
  return file;
}

std::optional<HandedFile> HandedFile::Open(Text name, const char* path) {
  // Non-blocking for the opening only, as a channel opens: a FIFO without a writer cannot hang it.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return OfDescriptor(std::move(name), fd);
}

bool HandedFile::Answers(const Text& path) const { return EqualIgnoringLetterCase(path, name_); }

std::unique_ptr<ByteSource> HandedFile::Reader(const ReadHooks& hooks) const {
  if (bytes_) return std::make_unique<MemoryByteSource>(*bytes_);
  // A description of its own, opened again through the descriptor's link: each opening starts at
  // the beginning and has its own place, and it is the file meant even if renamed or removed since.
  const std::string self = "/proc/self/fd/" + std::to_string(file_->fd);
  int fd = ::open(self.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
  if (fd >= 0 && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    // Without /proc: the same description, from its start.
    fd = ::fcntl(file_->fd, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) Raise(kPathFileAccessError, "OpenForReading");
  return std::make_unique<FileByteSource>(fd, hooks);
}

}  // namespace kov
