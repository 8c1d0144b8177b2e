#pragma once
// Code page 437 and Unicode: for showing the screen's codes outside the machine and for turning
// typed characters into the machine's codes.
#include <cstdint>
#include <optional>
#include <string>

#include "screen/Text.h"

namespace kov {

std::string Cp437ToUtf8(const Text& text);
// The code of a character code page 437 has; 0 is never returned.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);
// Nothing when the text is not valid UTF-8 or holds a character code page 437 lacks.
std::optional<Text> Utf8ToCp437(const std::string& utf8);

}  // namespace kov
