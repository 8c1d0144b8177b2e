#pragma once
// The one scratch directory for tests and benchmarks: fresh and empty, under the system's
// temporary folder (TMPDIR), made current only while asked, and removed with everything in it at
// the end.
#include <string>

namespace kov::tests {

class ScratchDirectory {
 public:
  ScratchDirectory();  // throws when no directory can be made
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Makes it the process's current directory until Leave() or the end of this object.
  void Enter();
  // Back to the directory that was current at Enter(); nothing when not entered.
  void Leave();

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
  // Writes `bytes` to the file `name` in it, replacing what was there; throws when it cannot.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
  std::string previous_;  // empty unless entered
};

}  // namespace kov::tests
