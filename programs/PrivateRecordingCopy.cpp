/*
 * Writes a recording's content into a newly made folder of its own, and removes that folder with
 * the object. A second guard makes a folder the current one for as long as it lives. Both
 * constructors throw with the system's reason after undoing what they had begun.
 */
#include "programs/PrivateRecordingCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kov {

namespace {

// Reads errno as it stands at the call, so cleanup done before it has to put errno back.
std::runtime_error SystemFailure(const std::string& what) { return std::runtime_error(what + ": " + std::strerror(errno)); }

// write may take only part of the content, so the loop goes on from `written`; an interrupted call
// is tried again.
bool WriteAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

PrivateRecordingCopy::PrivateRecordingCopy(const std::filesystem::path& parent, const std::string& fileName,
                                           const std::string& content) {
  std::string pattern = (parent / ".kovgraph-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw SystemFailure("cannot make a private folder in " + parent.string());
  folder_ = pattern;
  const std::filesystem::path file = folder_ / fileName;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool written = fd >= 0 && WriteAll(fd, content);
  int error = errno;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    // The destructor does not run when the constructor throws, so the folder is removed here.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    errno = error;
    throw SystemFailure("cannot write " + file.string());
  }
}

PrivateRecordingCopy::~PrivateRecordingCopy() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

CurrentFolder::CurrentFolder(const std::filesystem::path& folder) {
  // A descriptor rather than a path: the way back holds even if the folder is renamed meanwhile.
  previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (previous_ < 0) throw SystemFailure("cannot keep the current folder");
  if (::chdir(folder.c_str()) != 0) {
    const int error = errno;
    ::close(previous_);
    errno = error;
    throw SystemFailure("cannot enter " + folder.string());
  }
}

CurrentFolder::~CurrentFolder() {
  // Only the way back to a folder that was open a moment ago: nothing to report if it is gone.
  [[maybe_unused]] const int back = ::fchdir(previous_);
  ::close(previous_);
}

}  // namespace kov
