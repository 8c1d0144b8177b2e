// A seam for the end-to-end tests, preloaded (LD_PRELOAD) into kovgraph or kovgraph-replay: every
// read of a file whose name ends in "BLOCKS.KOV" blocks in the kernel, as a read of /proc/kmsg
// does where nobody logs: it becomes a read of a pipe that nobody ever writes to, which only a
// signal ends. The file itself is an ordinary recording, so everything before the read (the
// open, the checks that it is a regular file) is the program's own.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, std::size_t);

ReadFunction RealRead() {
  static const ReadFunction real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  return real;
}

bool Blocks(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, target, sizeof target - 1);
  if (length <= 0) return false;
  target[length] = '\0';
  static const char kSuffix[] = "BLOCKS.KOV";
  const std::size_t suffix = sizeof kSuffix - 1;
  return static_cast<std::size_t>(length) >= suffix && std::strcmp(target + length - suffix, kSuffix) == 0;
}

// The read end of a pipe whose write end stays open and silent.
int SilentPipe() {
  static int ends[2] = {-1, -1};
  if (ends[0] < 0 && pipe2(ends, O_CLOEXEC) != 0) return -1;
  return ends[0];
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
  return RealRead()(Blocks(fd) ? SilentPipe() : fd, buffer, size);
}

extern "C" ssize_t __read_chk(int fd, void* buffer, std::size_t size, std::size_t) { return read(fd, buffer, size); }
