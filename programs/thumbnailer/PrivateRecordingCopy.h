#pragma once
// A recording handed over by path, whatever its name, put where the viewer's own file-name
// dialog can open it: a copy under a name the dialog takes, in a folder of its own, made private
// and removed again with everything in it.
#include <filesystem>
#include <string>

namespace kov {

class PrivateRecordingCopy {
 public:
  // Makes the folder inside `parent` (mode 0700) and writes `content` into it as `fileName`
  // (a plain name, no folders). Throws std::runtime_error with the reason when either cannot
  // be made.
  PrivateRecordingCopy(const std::filesystem::path& parent, const std::string& fileName, const std::string& content);
  ~PrivateRecordingCopy();
  PrivateRecordingCopy(const PrivateRecordingCopy&) = delete;
  PrivateRecordingCopy& operator=(const PrivateRecordingCopy&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The current folder changed for as long as it lives, and back again after.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder);  // throws std::runtime_error
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  int previous_ = -1;
};

}  // namespace kov
