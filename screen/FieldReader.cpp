#include "screen/FieldReader.h"

#include <array>

namespace kov {

namespace {
constexpr std::uint8_t kNul = 0;
constexpr std::uint8_t kTab = '\t';
constexpr std::uint8_t kLineFeed = '\n';
constexpr std::uint8_t kReturn = '\r';
constexpr std::uint8_t kSpace = ' ';
constexpr std::uint8_t kComma = ',';
constexpr std::uint8_t kQuote = '"';
constexpr std::uint8_t kEndOfFileMark = 26;  // Ctrl-Z
// Beyond this a field is no ordinary one: it takes room for the rest of the file at once.
constexpr std::size_t kLongField = 1 << 20;
}  // namespace

// A text that doubles as it grows holds up to three times its length while it moves to new
// room. A field that has grown long is given room for all the file still holds instead, so it
// moves once more at most, and never needs more than the file itself.
void FieldReader::Append(Text& value, std::uint8_t byte) {
  if (value.size() == value.capacity() && value.size() >= kLongField) {
    if (const std::optional<std::size_t> rest = source_.Remaining(); rest && *rest > 0) {
      value.reserve(value.size() + *rest + 1);
    }
  }
  value.push_back(static_cast<char>(byte));
}

// The bytes of an unquoted field that need no thought (none of comma, CR, LF, NUL and Ctrl-Z)
// taken from the source's buffer in one piece: byte by byte they cost most of a file's reading.
void FieldReader::AppendOrdinaryRun(Text& value) {
  if (lookahead_ || ended_) return;
  static constexpr auto kEndsRun = [] {
    std::array<bool, 256> ends{};
    for (const std::uint8_t byte : {kComma, kReturn, kLineFeed, kNul, kEndOfFileMark}) ends[byte] = true;
    return ends;
  }();
  const std::span<const std::uint8_t> ahead = source_.Buffered();
  std::size_t run = 0;
  while (run < ahead.size() && !kEndsRun[ahead[run]]) ++run;
  if (run == 0) return;
  if (value.size() + run > value.capacity() && value.size() + run >= kLongField) {
    if (const std::optional<std::size_t> rest = source_.Remaining(); rest && *rest > 0) {
      value.reserve(value.size() + *rest + 1);
    }
  }
  value.append(reinterpret_cast<const char*>(ahead.data()), run);
  source_.Skip(run);
}

// What a long field did not fill (trailing spaces, bytes dropped, a file that was shorter than
// said) is given back, so that a kept field holds little more than its length.
void FieldReader::ReleaseSpare(Text& value) {
  if (value.capacity() >= kLongField && value.capacity() - value.size() > value.size() / 8 + kLongField / 8) {
    value.shrink_to_fit();
  }
}

std::optional<std::uint8_t> FieldReader::Peek() {
  if (lookahead_) return lookahead_;
  if (ended_) return std::nullopt;
  const std::optional<std::uint8_t> byte = source_.Next();
  // Nothing after the end mark is ever asked for, so a source is never read past it.
  if (!byte || *byte == kEndOfFileMark) {
    ended_ = true;
    return std::nullopt;
  }
  lookahead_ = byte;
  return lookahead_;
}

std::optional<std::uint8_t> FieldReader::Take() {
  const std::optional<std::uint8_t> byte = Peek();
  lookahead_.reset();
  return byte;
}

std::optional<Text> FieldReader::ReadField() {
  std::optional<std::uint8_t> first;
  for (;;) {
    first = Peek();
    if (!first) return std::nullopt;
    // A NUL is not skipped here: it begins an unquoted field, inside which it is dropped.
    if (*first != kSpace && *first != kTab && *first != kLineFeed) break;
    Take();
  }

  Text value;
  if (*first == kQuote) {
    Take();
    for (std::optional<std::uint8_t> byte = Take(); byte && *byte != kQuote; byte = Take()) Append(value, *byte);
    ReleaseSpare(value);
    while (Peek() == kSpace) Take();
    const std::optional<std::uint8_t> after = Peek();
    if (after == kComma) {
      Take();
    } else if (after == kReturn) {
      Take();
      if (Peek() == kLineFeed) Take();
    }
    return value;
  }

  for (;;) {
    AppendOrdinaryRun(value);
    const std::optional<std::uint8_t> byte = Take();
    if (!byte) break;
    if (*byte == kComma) break;
    if (*byte == kReturn) {
      if (Peek() == kLineFeed) Take();
      break;
    }
    if (*byte == kLineFeed) {
      if (Peek() == kReturn) Take();
      continue;
    }
    if (*byte == kNul) continue;
    Append(value, *byte);
  }
  const std::size_t kept = value.find_last_not_of(' ');
  value.erase(kept == Text::npos ? 0 : kept + 1);
  ReleaseSpare(value);
  return value;
}

}  // namespace kov
