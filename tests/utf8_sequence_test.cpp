// Reading UTF-8 one character at a time, and what that makes of text for the machine.
#include "host/Utf8Sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/Cp437.h"

namespace kov {
namespace {

// A rejected sequence has no character but still a length of 1, so a reader that steps by the
// length moves on and loses no more than the bad byte: after E2 in front of "ab", the next read
// starts at the 'a'.
TEST(Utf8Sequence, EachSequenceItsLengthAndCharacter) {
  struct Case {
    const char* what;
    std::string_view text;
    std::size_t length;
    std::optional<char32_t> character;
  };
  // Some literals are split because a hex escape takes in every hex digit after it, and a and b
  // are hex digits: \x80a would be one escape, not two characters.
  const Case cases[] = {
      {"a plain character, the rest left", "ab", 1, U'a'},
      {"two bytes", "\xC3\xA9", 2, U'\u00E9'},
      {"three bytes", "\xE2\x82\xAC", 3, U'\u20AC'},
      {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"a byte that continues, not starts",
       "\x80"
       "a",
       1, std::nullopt},
      {"a byte no sequence starts with",
       "\xFF"
       "a",
       1, std::nullopt},
      {"cut short by the text's end", "\xE2\x82", 1, std::nullopt},
      {"a following byte that does not continue it: the next character is not lost",
       "\xE2"
       "ab",
       1, std::nullopt},
      {"an encoding longer than needed (a slash)", "\xC0\xAF", 1, std::nullopt},
      {"a three-byte encoding of a two-byte character", "\xE0\x80\xAF", 1, std::nullopt},
      {"a surrogate", "\xED\xA0\x80", 1, std::nullopt},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 1, std::nullopt},
      {"the last character there is", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Utf8Sequence sequence = ReadUtf8Sequence(c.text);
    EXPECT_EQ(sequence.length, c.length);
    EXPECT_EQ(sequence.character, c.character);
  }
}

TEST(Utf8Sequence, TextBecomesCodePage437OnlyWhenEveryCharacterIsInIt) {
  // Four bytes go in and three come out: the pair C3 A9 is one character, U+00E9, whose code page
  // 437 byte is 82 hex.
  EXPECT_EQ(Utf8ToCp437("a\xC3\xA9"
                        "b"),
            Text("a\x82"
                 "b"));
  // Empty text converts to an empty Text, which is distinct from the nullopt of a failed
  // conversion.
  EXPECT_EQ(Utf8ToCp437(""), Text());
  EXPECT_EQ(Utf8ToCp437("\xE2\x82\xAC"), std::nullopt);  // the euro sign is not in code page 437
  EXPECT_EQ(Utf8ToCp437("a\xC3"), std::nullopt);         // cut short
  EXPECT_EQ(Utf8ToCp437("\xC3"
                        "a"),
            std::nullopt);  // not continued
}

}  // namespace
}  // namespace kov
