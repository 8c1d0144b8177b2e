#pragma once
// Reading UTF-8 one character at a time: for typed text and for key names from the page and the
// replay script. Encodings longer than needed are read as the character they spell.
#include <cstddef>
#include <optional>
#include <string_view>

namespace kov {

struct Utf8Sequence {
  // The bytes to step over: the whole sequence, or 1 when the first byte cannot start one or the
  // text ends before the sequence does.
  std::size_t length = 1;
  // Nothing when the bytes are not one character's UTF-8.
  std::optional<char32_t> character;
};

// The sequence at the start of `text`, which is not empty.
Utf8Sequence ReadUtf8Sequence(std::string_view text);

}  // namespace kov
