#pragma once
// The two places bytes are read from: a text held in memory (tests, fuzzing) and an open file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "screen/FieldReader.h"
#include "screen/Text.h"

namespace kov {

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(Text bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::uint8_t> Next() override;
  // How many bytes have been handed out.
  std::size_t Position() const { return position_; }

 private:
  Text bytes_;
  std::size_t position_ = 0;
};

// Reads an open file descriptor through a buffer of its own and closes it when destroyed.
// A read failure raises error 75. `afterEachBlock`, when given, is called after every block
// read, and may throw to end the reading.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(int fd, std::function<void()> afterEachBlock = {});
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  std::optional<std::uint8_t> Next() override;
  // From the file's size when it was opened.
  std::optional<std::size_t> Remaining() const override;

 private:
  bool Refill();

  int fd_;
  std::optional<std::size_t> size_;
  std::size_t readSoFar_ = 0;
  std::function<void()> afterEachBlock_;
  std::vector<std::uint8_t> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool exhausted_ = false;
};

}  // namespace kov
