#pragma once
// Divides a data file into text fields, byte by byte, the way the logger's files are read:
// commas and carriage returns end fields, quotes protect them, LF and NUL bytes inside a field
// are dropped and a Ctrl-Z byte counts as the end of the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "screen/Text.h"

namespace kov {

// Where the bytes come from: a file, or memory for tests and fuzzing.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, or nothing at the end of the data.
  virtual std::optional<std::uint8_t> Next() = 0;
  // How many bytes are still to come, when that is known; a hint only.
  virtual std::optional<std::size_t> Remaining() const { return std::nullopt; }
  // The bytes Next() would give next that are already in memory (perhaps none), so that a
  // reader can take a run of them at once; Skip(n) takes the first n of them.
  virtual std::span<const std::uint8_t> Buffered() const { return {}; }
  virtual void Skip(std::size_t /*count*/) {}
};

class FieldReader {
 public:
  explicit FieldReader(ByteSource& source) : source_(source) {}

  // The next field, or nothing when the end of the file (or a Ctrl-Z) comes before the field's
  // first character; the caller turns that into error 62.
  std::optional<Text> ReadField();

 private:
  std::optional<std::uint8_t> Peek();
  std::optional<std::uint8_t> Take();
  void Append(Text& value, std::uint8_t byte);
  void AppendOrdinaryRun(Text& value);
  static void ReleaseSpare(Text& value);

  ByteSource& source_;
  std::optional<std::uint8_t> lookahead_;
  bool ended_ = false;  // the end of the file, or a Ctrl-Z, has been met
};

}  // namespace kov
