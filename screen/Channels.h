#pragma once
// Numbered channels 1 to 255 for reading text files sequentially, relative to the current
// directory.
#include <array>
#include <functional>
#include <memory>

#include "screen/ByteSources.h"
#include "screen/HandedFile.h"
#include "screen/Text.h"

namespace kov {

class Channels {
 public:
  Channels();
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // Errors: empty path or channel outside 1..255: 52; channel open: 55; a name the file
  // system cannot take: 64; no such file: 53; no such directory: 76; access refused, or not a
  // regular file (a directory, a device, a FIFO, a socket): 75.
  // A path a handed file answers to opens that file, before the folder is looked at.
  void OpenForReading(const Text& path, int channel);
  // How a name the program opens is spelt in the file system (HostPort::FileSystemName).
  void FileSystemNamesFrom(std::function<Text(const Text& name)> spell) { spell_ = std::move(spell); }
  // Where the files handed to the machine are found: the one `path` names, or none.
  void HandedFilesFrom(std::function<const HandedFile*(const Text& path)> lookup) { handed_ = std::move(lookup); }
  // A channel that is not open is passed over.
  void CloseChannel(int channel);
  void CloseAll();
  // The next field of the open channel; the end of the file before the field: error 62.
  // A channel that is not open: error 52.
  Text ReadField(int channel);
  bool IsOpen(int channel) const;

  // Called after each block of bytes a read takes from a file (and after a read interrupted by a
  // signal), so that a long read can be ended.
  void WhileReading(std::function<void()> hook) { hooks_.afterRead = std::move(hook); }
  // Called around each read of a file, which may block in the kernel (see ReadHooks).
  void AroundEachRead(std::function<void()> starts, std::function<void()> ends) {
    hooks_.readStarts = std::move(starts);
    hooks_.readEnds = std::move(ends);
  }

 private:
  struct OpenFile;
  std::array<std::unique_ptr<OpenFile>, 256> open_;
  ReadHooks hooks_;
  std::function<const HandedFile*(const Text&)> handed_;
  std::function<Text(const Text&)> spell_;
};

// The name under which `name` exists in the current directory: the name itself when it exists
// as typed, else the first entry in byte order that matches it ignoring the case of A to Z, else
// the recording whose short name it is (screen/ShortNames.h), else `name`.
// Names with a directory part are looked up in that directory the same way.
Text FindOnDisk(const Text& name);

}  // namespace kov
