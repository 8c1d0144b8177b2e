#include "screen/ErrnoCodes.h"

#include <sys/stat.h>

#include <cerrno>

#include "screen/RuntimeError.h"

namespace kov {

namespace {

// The directory a path names before its last component is missing or is not a directory.
bool DirectoryPartMissing(const Text& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == Text::npos) return false;
  const Text directory = slash == 0 ? Text("/") : path.substr(0, slash);
  struct stat info;
  return ::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

int OpenErrorCode(int error, const Text& path) {
  switch (error) {
    case ENOENT: return DirectoryPartMissing(path) ? kPathNotFound : kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL: return kBadFileName;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    default:  // EACCES, EPERM and whatever else keeps the file from being read
      return kPathFileAccessError;
  }
}

int ProgramLookupErrorCode(int error) {
  switch (error) {
    case EACCES: return kPathFileAccessError;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    default: return kFileNotFound;
  }
}

int ProgramStartErrorCode(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return kFileNotFound;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    default: return kPathFileAccessError;
  }
}

}  // namespace kov
