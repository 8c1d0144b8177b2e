/*
 * Builds new byte strings from its arguments and keeps no state; negative counts and codes outside
 * a byte go to Raise ahead of the casts that would wrap them.
 */
#include "screen/TextOps.h"

#include <cstddef>

#include "screen/RuntimeError.h"

namespace kov {

Text LeftText(const Text& text, int n) {
  if (n < 0) Raise(kIllegalFunctionCall, "LeftText");
  // substr stops at the end of the text, so a larger n gives all of it.
  return text.substr(0, static_cast<std::size_t>(n));
}

Text RightText(const Text& text, int n) {
  if (n < 0) Raise(kIllegalFunctionCall, "RightText");
  const std::size_t count = static_cast<std::size_t>(n);
  // The test keeps the subtraction from wrapping: "ABC" with 2 starts at 1 and gives "BC", with 5
  // it comes back whole.
  return count >= text.size() ? text : text.substr(text.size() - count);
}

Text TrimSpaces(const Text& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all spaces; past here the search from the end must find a character.
  if (first == Text::npos) return Text();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Text UpperCase(const Text& text) {
  Text upper = text;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

Text RepeatChar(int n, int code) {
  if (n < 0 || code < 0 || code > 255) Raise(kIllegalFunctionCall, "RepeatChar");
  return Text(static_cast<std::size_t>(n), static_cast<char>(code));
}

Text Spaces(int n) {
  if (n < 0) Raise(kIllegalFunctionCall, "Spaces");
  return Text(static_cast<std::size_t>(n), ' ');
}

Text CharText(int code) {
  if (code < 0 || code > 255) Raise(kIllegalFunctionCall, "CharText");
  return Text(1, static_cast<char>(code));
}

}  // namespace kov
