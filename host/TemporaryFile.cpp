#include "host/TemporaryFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace kov {

namespace {

// The temporary names in use, for the signal handler to remove; a shot has at most two at once.
constexpr int kSlots = 16;
std::atomic<const char*> gNamed[kSlots];

void Register(const char* path) {
  for (std::atomic<const char*>& slot : gNamed) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, path)) return;
  }
}

void Unregister(const char* path) {
  for (std::atomic<const char*>& slot : gNamed) {
    const char* mine = path;
    if (slot.compare_exchange_strong(mine, nullptr)) return;
  }
}

extern "C" void RemoveThenEnd(int signal) {
  for (std::atomic<const char*>& slot : gNamed) {
    if (const char* path = slot.load()) ::unlink(path);
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);  // delivered as the handler returns: the process ends as the signal's own default
}

// While the names change, SIGTERM and SIGINT wait: the files are never left half exchanged.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Naming an unnamed file goes through its /proc/self/fd link; without /proc it could never be named.
bool UnnamedFilesCanBeNamed() {
  static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
  return usable;
}

std::string RandomSuffix() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    const unsigned long seed = static_cast<unsigned long>(std::time(nullptr)) ^
                               (static_cast<unsigned long>(::getpid()) << 16) ^
                               static_cast<unsigned long>(std::clock());
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string suffix = ".";
  for (unsigned char b : bytes) suffix += kLetters[b % (sizeof kLetters - 1)];
  return suffix;
}

// A new hard link to `from`, named beside `beside` under a name of its own; empty (errno set)
// when none can be made.
std::string LinkBeside(const std::string& from, int flags, const std::string& beside) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = beside + RandomSuffix();
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), flags) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& finalPath) : finalPath_(finalPath) {
  if (UnnamedFilesCanBeNamed()) {
    fd_ = ::open(FolderOf(finalPath_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
  }
  // Not offered here (or refused: then the named file below gives the reason).
  path_ = finalPath + ".XXXXXX";
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) Fail(errno);
  Register(path_.c_str());
  // mkostemp makes the file private; the file gets the permissions any new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd_, 0666 & ~mask) != 0) {
    const int error = errno;
    ::close(fd_);
    ::unlink(path_.c_str());
    Unregister(path_.c_str());
    Fail(error);
  }
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!named_ && Named()) {
    ::unlink(path_.c_str());
    Unregister(path_.c_str());
  }
}

void TemporaryFile::Fail(int error) const {
  throw FileNotWritten("cannot write " + finalPath_ + ": " + std::strerror(error));
}

void TemporaryFile::WriteAll(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) Fail(wrote < 0 ? errno : EIO);
    done += static_cast<std::size_t>(wrote);
  }
}

void TemporaryFile::FinishWriting() {
  if (!Named() || fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
}

void TemporaryFile::PlaceAt(const std::string& target) {
  if (Named()) {
    if (::rename(path_.c_str(), target.c_str()) != 0) Fail(errno);
    return;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  if (errno != EEXIST) Fail(errno);
  // A file of that name is there: a name beside it first, then exchanged with it in one step.
  const std::string link = LinkBeside(self, AT_SYMLINK_FOLLOW, target);
  if (link.empty()) Fail(errno);
  // An exchange rather than a rename over the old file: ext4 flushes a file renamed over another
  // at once, a wait no shot needs. The old file is left at the link's name, and removed.
  if (::renameat2(AT_FDCWD, link.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    if (::unlink(link.c_str()) == 0) return;
    // What was there cannot be replaced by a file (a folder): everything back as it was.
    const int error = errno;
    ::renameat2(AT_FDCWD, link.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
    ::unlink(link.c_str());
    Fail(error);
  }
  if (::rename(link.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(link.c_str());
    Fail(error);
  }
}

void TemporaryFile::Forget() {
  named_ = true;
  if (Named()) Unregister(path_.c_str());
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void TemporaryFile::GiveItsName() {
  FinishWriting();
  {
    SignalsHeld held;
    PlaceAt(finalPath_);
    Forget();
  }
}

bool TemporaryFile::TakeNameIfFree(const std::string& path) {
  FinishWriting();
  SignalsHeld held;
  if (Named()) {
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) return false;
      if (errno != EINVAL && errno != ENOSYS) Fail(errno);
      // A file system without that flag: a new link is refused just as surely on a name taken.
      if (::link(path_.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) return false;
        Fail(errno);
      }
      ::unlink(path_.c_str());
    }
    Forget();
    return true;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    if (errno == EEXIST) return false;
    Fail(errno);
  }
  Forget();
  return true;
}

void GiveBothTheirNames(TemporaryFile& first, TemporaryFile& second) {
  first.FinishWriting();
  second.FinishWriting();
  SignalsHeld held;
  const std::string& name = first.finalPath();
  // The first name's earlier file is kept under a second name until both have taken theirs:
  // a link where the file system makes one, else moved aside.
  std::string kept;
  bool movedAside = false;
  struct stat info {};
  if (::lstat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    kept = LinkBeside(name, 0, name);
    if (kept.empty()) {
      const std::string aside = name + RandomSuffix();
      if (::rename(name.c_str(), aside.c_str()) == 0) {
        kept = aside;
        movedAside = true;
      }
    }
  }
  try {
    first.PlaceAt(name);
  } catch (...) {
    if (movedAside) {
      ::rename(kept.c_str(), name.c_str());
    } else if (!kept.empty()) {
      ::unlink(kept.c_str());
    }
    throw;
  }
  try {
    second.PlaceAt(second.finalPath());
  } catch (...) {
    if (!kept.empty()) {
      ::rename(kept.c_str(), name.c_str());
    } else {
      ::unlink(name.c_str());
    }
    throw;
  }
  if (!kept.empty()) ::unlink(kept.c_str());
  first.Forget();
  second.Forget();
}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveThenEnd;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGINT);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace kov
