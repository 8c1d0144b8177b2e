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
  std::span<const std::uint8_t> Buffered() const override;
  void Skip(std::size_t count) override { position_ += count; }
  // How many bytes have been handed out.
  std::size_t Position() const { return position_; }

 private:
  Text bytes_;
  std::size_t position_ = 0;
};

// What a FileByteSource tells of its reads; each may be empty.
struct ReadHooks {
  // After every block read, and after every read interrupted by a signal before it read
  // anything; may throw to end the reading.
  std::function<void()> afterRead;
  // Around every read, which can block in the kernel for ever even on what passes for a regular
  // file (a kernel file such as /proc/kmsg, a hung network file system): meanwhile a host may
  // have it interrupted now and then, to look at its events. Must leave errno as it was.
  std::function<void()> readStarts;
  std::function<void()> readEnds;
};

// Reads an open file descriptor through a buffer of its own and closes it when destroyed.
// A read failure raises error 75; an interrupted read is taken again after `afterRead`.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(int fd, ReadHooks hooks = {});
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  std::optional<std::uint8_t> Next() override;
  // From the file's size when it was opened.
  std::optional<std::size_t> Remaining() const override;
  std::span<const std::uint8_t> Buffered() const override;
  void Skip(std::size_t count) override { position_ += count; }

 private:
  bool Refill();

  int fd_;
  std::optional<std::size_t> size_;
  std::size_t readSoFar_ = 0;
  ReadHooks hooks_;
  std::vector<std::uint8_t> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool exhausted_ = false;
};

}  // namespace kov
