#include "host/Utf8Sequence.h"

namespace kov {

namespace {

struct SequenceStart {
  int following = -1;  // bytes after the lead; -1 for a byte that cannot start a sequence
  char32_t bits = 0;   // the lead's share of the character
  char32_t least = 0;  // the smallest character that needs this many bytes
};

SequenceStart StartOf(unsigned char lead) {
  if (lead < 0x80) return {0, lead, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {1, static_cast<char32_t>(lead & 0x1F), 0x80};
  if (lead >= 0xE0 && lead <= 0xEF) return {2, static_cast<char32_t>(lead & 0x0F), 0x800};
  if (lead >= 0xF0 && lead <= 0xF4) return {3, static_cast<char32_t>(lead & 0x07), 0x10000};
  return {};
}

}  // namespace

Utf8Sequence ReadUtf8Sequence(std::string_view text) {
  const SequenceStart start = StartOf(static_cast<unsigned char>(text[0]));
  if (start.following < 0 || static_cast<std::size_t>(start.following) >= text.size()) return {};
  char32_t c = start.bits;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(start.following); ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return {};
    c = (c << 6) | (next & 0x3F);
  }
  if (c < start.least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
  return {static_cast<std::size_t>(start.following) + 1, c};
}

}  // namespace kov
