#pragma once
// A file written whole or not at all: it takes its own name only once it is complete. Where the
// system offers unnamed files (O_TMPFILE) it has no name at all until then, so that not even a
// process killed outright leaves a partial file behind; elsewhere it is written under a
// temporary name beside its own, removed again when the process ends on SIGTERM or SIGINT
// (RemoveTemporaryFilesOnSignals).
#include <stdexcept>
#include <string>
#include <string_view>

namespace kov {

// A file that could not be written; what() names the file and the system's reason.
struct FileNotWritten : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Open for writing in the folder of `finalPath`, with the permissions any new file gets; gone
// again unless it is given its own name. Every failure throws FileNotWritten naming `finalPath`.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& finalPath);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& finalPath() const { return finalPath_; }
  // For writing, until the file is given its name.
  int fd() const { return fd_; }

  // Writes all of `bytes`, going on after a short write or an interruption.
  void WriteAll(std::string_view bytes);
  // Takes `finalPath`, replacing the file of that name at once (or adding it where there was none).
  void GiveItsName();
  // Takes `path` (in the folder of `finalPath`) only where no file has that name, in one step, so
  // that nothing is ever replaced: false when one has, and the file can try another name.
  bool TakeNameIfFree(const std::string& path);
  // Throws FileNotWritten for `finalPath` with the system's reason for `error` (an errno).
  [[noreturn]] void Fail(int error) const;

 private:
  friend void GiveBothTheirNames(TemporaryFile& first, TemporaryFile& second);
  // Whether the file has a temporary name while it is written (no O_TMPFILE here).
  bool Named() const { return !path_.empty(); }
  // Ends the writing: a named file is closed here, so that a failing close is seen before the name is taken.
  void FinishWriting();
  // Puts the file's content at `target`, replacing what is there in one step.
  void PlaceAt(const std::string& target);
  void Forget();

  std::string finalPath_;
  std::string path_;  // the temporary name; empty for an unnamed file
  int fd_ = -1;
  bool named_ = false;
};

// Gives both files their names, or neither: when the second cannot take its name, the first
// name's earlier file is put back, so that a failure leaves the earlier files of both names as
// they were. SIGTERM and SIGINT wait while the names change.
void GiveBothTheirNames(TemporaryFile& first, TemporaryFile& second);

// For a program that ends on SIGTERM and SIGINT as their default action does: from now on those
// signals first remove every temporary file still being written under a name.
void RemoveTemporaryFilesOnSignals();

}  // namespace kov
