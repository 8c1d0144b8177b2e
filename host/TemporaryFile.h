#pragma once
// A file written whole or not at all: under a temporary name beside its own until it is
// complete, then renamed.
#include <stdexcept>
#include <string>
#include <string_view>

namespace kov {

// A file that could not be written; what() names the file and the system's reason.
struct FileNotWritten : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Open for writing under a temporary name beside `finalPath`, with the permissions any new file
// gets; removed again unless it is given its own name. Every failure throws FileNotWritten
// naming `finalPath`.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& finalPath);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  const std::string& finalPath() const { return finalPath_; }
  int fd() const { return fd_; }

  // Writes all of `bytes`, going on after a short write or an interruption.
  void WriteAll(std::string_view bytes);
  void Close();
  void GiveItsName();
  // Throws FileNotWritten for `finalPath` with the system's reason for `error` (an errno).
  [[noreturn]] void Fail(int error) const;

 private:
  std::string finalPath_;
  std::string path_;
  int fd_ = -1;
  bool named_ = false;
};

}  // namespace kov
