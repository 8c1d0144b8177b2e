/*
 * Checks the byte-text helpers of screen/TextOps.h and the ordering of Text itself. Two tests are
 * tables of closures: one compares what each call returns, the other expects each call to raise
 * the illegal-function-call error, and both print the row's name on failure. The other two tests
 * run all 256 byte codes through UpperCase and hold comparison to unsigned bytes.
 */
#include "screen/TextOps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/RuntimeError.h"
#include "tests/support/RaisedErrorCode.h"

namespace kov {
namespace {

using tests::RaisedErrorCode;

struct OpCase {
  const char* name;
  std::function<Text()> op;
  Text expected;
};

TEST(TextOpsTest, Results) {
  // Counts past the end give the text there is, without padding. Expected NULs are built by count,
  // because a C string literal ends at its first NUL.
  const std::vector<OpCase> cases = {
      {"LeftText 2", [] { return LeftText("abcd", 2); }, "ab"},
      {"LeftText 0", [] { return LeftText("abcd", 0); }, ""},
      {"LeftText past end", [] { return LeftText("abcd", 9); }, "abcd"},
      {"RightText 2", [] { return RightText("abcd", 2); }, "cd"},
      {"RightText 0", [] { return RightText("abcd", 0); }, ""},
      {"RightText 5 of 2", [] { return RightText("ab", 5); }, "ab"},
      {"TrimSpaces", [] { return TrimSpaces("  a b  "); }, "a b"},
      {"TrimSpaces blanks only", [] { return TrimSpaces("   "); }, ""},
      {"TrimSpaces keeps tabs", [] { return TrimSpaces(" \tx\t "); }, "\tx\t"},
      {"TrimSpaces keeps other blanks", [] { return TrimSpaces("\r\n x \n"); }, "\r\n x \n"},
      {"UpperCase", [] { return UpperCase("abz AZ {`@} 1.kov"); }, "ABZ AZ {`@} 1.KOV"},
      {"RepeatChar", [] { return RepeatChar(3, 219); }, "\xDB\xDB\xDB"},
      {"RepeatChar none", [] { return RepeatChar(0, 65); }, ""},
      {"RepeatChar NUL", [] { return RepeatChar(2, 0); }, Text(2, '\0')},
      {"Spaces", [] { return Spaces(4); }, "    "},
      {"Spaces none", [] { return Spaces(0); }, ""},
      {"CharText", [] { return CharText(65); }, "A"},
      {"CharText 0", [] { return CharText(0); }, Text(1, '\0')},
      {"CharText 255", [] { return CharText(255); }, "\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.op(), c.expected) << c.name;
}

TEST(TextOpsTest, UpperCaseTouchesOnlyTheLetters) {
  Text all;
  Text expected;
  // The counter is an int, since a byte would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    all += static_cast<char>(code);
    expected += static_cast<char>(code >= 'a' && code <= 'z' ? code - 32 : code);
  }
  EXPECT_EQ(UpperCase(all), expected);
  EXPECT_EQ(UpperCase(all).substr(128), all.substr(128));
}

TEST(TextOpsTest, ComparisonIsOnUnsignedBytesAndAPrefixIsSmaller) {
  // As signed chars 0x80 would be -128 and sort below 'z' (122).
  EXPECT_LT(Text("z"), Text("\x80"));
  EXPECT_LT(Text("\x7F"), Text("\xFF"));
  EXPECT_LT(Text("ab"), Text("abc"));
  EXPECT_LT(Text(""), Text(1, '\0'));
  // The count of 2 takes in the literal's closing NUL, so the right side holds two bytes.
  EXPECT_NE(Text("a"), Text("a", 2));  // same bytes, different length
  EXPECT_EQ(Text("ab") + Text("cd"), Text("abcd"));
}

TEST(TextOpsTest, IllegalArgumentsRaiseError5) {
  // Codes 256 and -1 lie just outside a byte on either side. They must raise, not wrap to 0 and
  // 255.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"LeftText -1", [] { LeftText("abc", -1); }},      {"RightText -1", [] { RightText("abc", -1); }},
      {"RepeatChar -1", [] { RepeatChar(-1, 65); }},     {"RepeatChar code 256", [] { RepeatChar(2, 256); }},
      {"RepeatChar code -1", [] { RepeatChar(2, -1); }}, {"Spaces -1", [] { Spaces(-1); }},
      {"CharText 256", [] { CharText(256); }},           {"CharText -1", [] { CharText(-1); }},
  };
  for (const auto& [name, op] : cases) {
    EXPECT_EQ(RaisedErrorCode(op), kIllegalFunctionCall) << name;
  }
}

}  // namespace
}  // namespace kov
