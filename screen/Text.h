#pragma once
// Texts are byte strings in code page 437: no character-set conversion happens inside the machine.
#include <cstdint>
#include <string>

namespace kov {

using Text = std::string;

inline std::uint8_t CodeAt(const Text& text, std::size_t index) { return static_cast<std::uint8_t>(text[index]); }

}  // namespace kov
