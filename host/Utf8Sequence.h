#pragma once
// Reading UTF-8 one character at a time: for typed text, for key names from the page and the
// replay script, and for the window's title. Only valid UTF-8 is a character: no encoding longer
// than needed, no surrogate, nothing past U+10FFFF; a bad byte costs no character after it.
#include <cstddef>
#include <optional>
#include <string_view>

namespace kov {

struct Utf8Sequence {
  // The bytes to step over: the whole sequence, or 1 when the bytes are not a character's UTF-8.
  std::size_t length = 1;
  // Nothing when the bytes are not one character's UTF-8.
  std::optional<char32_t> character;
};

// The sequence at the start of `text`, which is not empty.
Utf8Sequence ReadUtf8Sequence(std::string_view text);

}  // namespace kov
