#include "host/Utf8Sequence.h"

namespace kov {

namespace {

// Bytes after `lead` in the sequence it starts; -1 for a byte that cannot start one.
int FollowingBytes(unsigned char lead) {
  if (lead < 0x80) return 0;
  if ((lead & 0xE0) == 0xC0) return 1;
  if ((lead & 0xF0) == 0xE0) return 2;
  if ((lead & 0xF8) == 0xF0) return 3;
  return -1;
}

}  // namespace

Utf8Sequence ReadUtf8Sequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const int following = FollowingBytes(lead);
  if (following < 0 || static_cast<std::size_t>(following) >= text.size()) return {};
  Utf8Sequence sequence;
  sequence.length = static_cast<std::size_t>(following) + 1;
  char32_t c = following == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> following));
  for (std::size_t k = 1; k < sequence.length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return sequence;
    c = (c << 6) | (next & 0x3F);
  }
  sequence.character = c;
  return sequence;
}

}  // namespace kov
