#include "screen/FieldReader.h"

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
}  // namespace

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
    for (std::optional<std::uint8_t> byte = Take(); byte && *byte != kQuote; byte = Take()) {
      value.push_back(static_cast<char>(*byte));
    }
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

  for (std::optional<std::uint8_t> byte = Take(); byte; byte = Take()) {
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
    value.push_back(static_cast<char>(*byte));
  }
  const std::size_t kept = value.find_last_not_of(' ');
  value.erase(kept == Text::npos ? 0 : kept + 1);
  return value;
}

}  // namespace kov
