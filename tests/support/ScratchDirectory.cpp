/*
 * Owns a uniquely named temporary directory from construction to destruction. Enter remembers
 * where the process was and Leave returns there; the destructor calls Leave before it deletes the
 * tree, so the process is not left standing in a removed directory.
 */
#include "tests/support/ScratchDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace kov::tests {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kovgraph-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer with a closing null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a directory like " + pattern);
  path_ = name.data();
}

ScratchDirectory::~ScratchDirectory() {
  Leave();
  // Errors go into a variable because a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Enter() {
  // A second Enter without a Leave keeps the first remembered directory.
  if (previous_.empty()) previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

void ScratchDirectory::Leave() {
  if (previous_.empty()) return;
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  previous_.clear();
}

std::string ScratchDirectory::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = PathOf(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  // Closing first flushes the buffer, so the check below also catches a write that fails only
  // then.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

}  // namespace kov::tests
