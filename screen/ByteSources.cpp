#include "screen/ByteSources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "screen/RuntimeError.h"

namespace kov {

namespace {
constexpr std::size_t kFileBufferSize = 64 * 1024;
}

std::optional<std::uint8_t> MemoryByteSource::Next() {
  if (position_ >= bytes_.size()) return std::nullopt;
  return CodeAt(bytes_, position_++);
}

std::span<const std::uint8_t> MemoryByteSource::Buffered() const {
  return {reinterpret_cast<const std::uint8_t*>(bytes_.data()) + position_, bytes_.size() - position_};
}

std::span<const std::uint8_t> FileByteSource::Buffered() const {
  return {buffer_.data() + position_, filled_ - position_};
}

FileByteSource::FileByteSource(int fd, ReadHooks hooks) : fd_(fd), hooks_(std::move(hooks)), buffer_(kFileBufferSize) {
  struct stat info;
  if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0) {
    size_ = static_cast<std::size_t>(info.st_size);
  }
}

std::optional<std::size_t> FileByteSource::Remaining() const {
  if (!size_) return std::nullopt;
  const std::size_t taken = readSoFar_ - (filled_ - position_);
  return taken >= *size_ ? 0 : *size_ - taken;
}

FileByteSource::~FileByteSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::uint8_t> FileByteSource::Next() {
  if (position_ >= filled_ && !Refill()) return std::nullopt;
  return buffer_[position_++];
}

bool FileByteSource::Refill() {
  if (exhausted_) return false;
  for (;;) {
    if (hooks_.readStarts) hooks_.readStarts();
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    const int error = errno;
    if (hooks_.readEnds) hooks_.readEnds();
    if (got > 0) {
      position_ = 0;
      filled_ = static_cast<std::size_t>(got);
      readSoFar_ += filled_;
      if (hooks_.afterRead) hooks_.afterRead();
      return true;
    }
    if (got < 0 && error == EINTR) {
      // Interrupted where it would otherwise wait on: the host looks, and may end the reading.
      if (hooks_.afterRead) hooks_.afterRead();
      continue;
    }
    errno = error;
    // A failed read is not the end of the file: a field cut short there must not be delivered.
    if (got < 0) Raise(kPathFileAccessError, "ReadField");
    // Once the end has been seen, the descriptor is not asked again: a pipe or terminal could
    // otherwise deliver bytes after the file has already ended.
    exhausted_ = true;
    return false;
  }
}

}  // namespace kov
