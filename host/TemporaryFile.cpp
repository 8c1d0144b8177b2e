#include "host/TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kov {

TemporaryFile::TemporaryFile(const std::string& finalPath) : finalPath_(finalPath), path_(finalPath + ".XXXXXX") {
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) Fail(errno);
  // mkostemp makes the file private; the file gets the permissions any new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd_, 0666 & ~mask) != 0) {
    const int error = errno;
    ::close(fd_);
    ::unlink(path_.c_str());
    Fail(error);
  }
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!named_) ::unlink(path_.c_str());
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

void TemporaryFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
}

void TemporaryFile::GiveItsName() {
  if (::rename(path_.c_str(), finalPath_.c_str()) != 0) Fail(errno);
  named_ = true;
}

}  // namespace kov
