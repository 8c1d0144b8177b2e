/*
 * Writes content into a freshly made folder, and switches the current folder, each undone by its
 * object's destructor. The current folder belongs to the whole process, so relative paths in other
 * threads follow the switch too.
 */
#include "programs/thumbnailer/PrivateRecordingCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "host/TemporaryFile.h"

namespace kov {

namespace {

std::runtime_error SystemFailure(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

PrivateRecordingCopy::PrivateRecordingCopy(const std::filesystem::path& parent, const std::string& fileName,
                                           const std::string& content) {
  // mkdtemp replaces the six X's in place, so the string then holds the real name.
  std::string pattern = (parent / ".kovgraph-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw SystemFailure("cannot make a private folder in " + parent.string());
  folder_ = pattern;
  try {
    TemporaryFile copy((folder_ / fileName).string());
    copy.WriteAll(content);
    copy.GiveItsName();
  } catch (const FileNotWritten&) {
    // The destructor does not run when the constructor throws, so the folder is removed here.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

PrivateRecordingCopy::~PrivateRecordingCopy() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

CurrentFolder::CurrentFolder(const std::filesystem::path& folder) {
  // Held as a descriptor, so the way back survives a rename of the folder.
  previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (previous_ < 0) throw SystemFailure("cannot keep the current folder");
  if (::chdir(folder.c_str()) != 0) {
    // close may change errno, which SystemFailure reads.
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
