#include "screen/Channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "screen/ByteSources.h"
#include "screen/ErrnoCodes.h"
#include "screen/FieldReader.h"
#include "screen/RuntimeError.h"
#include "screen/ShortNames.h"

namespace kov {

struct Channels::OpenFile {
  explicit OpenFile(std::unique_ptr<ByteSource> from) : source(std::move(from)), reader(*source) {}
  std::unique_ptr<ByteSource> source;
  FieldReader reader;
};

namespace {

constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 255;

bool ValidChannel(int channel) { return channel >= kFirstChannel && channel <= kLastChannel; }

}  // namespace

// Defined here, where OpenFile is complete, because destroying the unique_ptr slots needs the full
// type.
Channels::Channels() = default;
Channels::~Channels() = default;

void Channels::OpenForReading(const Text& path, int channel) {
  static constexpr const char* kOperation = "OpenForReading";
  if (path.empty() || !ValidChannel(channel)) Raise(kBadFileNameOrNumber, kOperation);
  if (open_[channel]) Raise(kFileAlreadyOpen, kOperation);
  if (path.find('\0') != Text::npos) Raise(kBadFileName, kOperation);
  if (const HandedFile* handed = handed_ ? handed_(path) : nullptr) {
    open_[channel] = std::make_unique<OpenFile>(handed->Reader(hooks_));
    return;
  }

  // A name with letters outside ASCII is looked for as the file system spells it (É as UTF-8),
  // then, for a folder that keeps code page 437 names, as its bytes are.
  Text onDisk = FindOnDisk(path);
  if (const Text spelt = spell_ ? spell_(path) : path; spelt != path) {
    struct stat found;
    const Text named = FindOnDisk(spelt);
    if (::lstat(named.c_str(), &found) == 0 || ::lstat(onDisk.c_str(), &found) != 0) onDisk = named;
  }
  // Non-blocking only for the opening itself, so that a FIFO without a writer cannot hang it.
  const int fd = ::open(onDisk.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Raise(OpenErrorCode(errno, onDisk), kOperation);

  // Only a regular file has an end to reach: a device, a FIFO or a socket may go on (or stay
  // silent) for ever, and a directory holds no text.
  struct stat info;
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    Raise(kPathFileAccessError, kOperation);
  }
  std::unique_ptr<ByteSource> source;
  try {
    source = std::make_unique<FileByteSource>(fd, hooks_);
  } catch (...) {
    ::close(fd);
    throw;
  }
  open_[channel] = std::make_unique<OpenFile>(std::move(source));
}

void Channels::CloseChannel(int channel) {
  if (ValidChannel(channel)) open_[channel].reset();
}

void Channels::CloseAll() {
  for (auto& file : open_) file.reset();
}

Text Channels::ReadField(int channel) {
  static constexpr const char* kOperation = "ReadField";
  if (!IsOpen(channel)) Raise(kBadFileNameOrNumber, kOperation);
  std::optional<Text> field = open_[channel]->reader.ReadField();
  if (!field) Raise(kInputPastEndOfFile, kOperation);
  return std::move(*field);
}

bool Channels::IsOpen(int channel) const { return ValidChannel(channel) && open_[channel] != nullptr; }

Text FindOnDisk(const Text& name) {
  if (name.empty() || name.find('\0') != Text::npos) return name;
  struct stat info;
  if (::lstat(name.c_str(), &info) == 0 || errno != ENOENT) return name;

  const std::size_t slash = name.rfind('/');
  const Text directoryPart = slash == Text::npos ? Text() : name.substr(0, slash + 1);
  const Text entryName = name.substr(directoryPart.size());
  if (entryName.empty()) return name;

  const std::optional<Text> found = EntryForNameInFolder(directoryPart, entryName);
  return found ? directoryPart + *found : name;
}

}  // namespace kov
