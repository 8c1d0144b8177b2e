#include "host/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace kov {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path, std::size_t limit) {
  // O_NONBLOCK keeps the open itself from waiting (a FIFO without a writer) and stays on for the
  // reads: a kernel file such as /proc/kmsg passes for a regular one but waits for data unless told not to.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // The size may be 0 for a file the kernel makes up as it is read: the reading below is what limits.
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) return std::nullopt;

  // One byte past the limit is room enough to see that the file holds more.
  const std::size_t room = limit < SIZE_MAX ? limit + 1 : limit;
  std::string content(std::min<std::size_t>(room, 4096), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      if (content.size() >= room) return std::nullopt;  // more than the limit: refused whole
      content.resize(std::min(content.size() * 2, room));
    }
    const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > limit) return std::nullopt;
  content.resize(filled);
  return content;
}

}  // namespace kov
