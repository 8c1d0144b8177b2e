#include "host/Cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace kov {
namespace {

TEST(Cp437ToUtf8, EachLengthOfUtf8) {
  struct Case {
    Text codes;
    std::string utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"A~", "A~"},
      {Text(1, '\0'), " "},         // code 0 shows as a blank
      {Text(1, '\x01'), "\u263A"},  // a picture of a control code
      {Text(1, '\x80'), "\u00C7"},  // two bytes
      {Text(1, '\xC9'), "\u2554"},  // three bytes: box drawing
      {"\xC9\xCD\xBB x\x80\xFF", "\u2554\u2550\u2557 x\u00C7\u00A0"},
      {Text(80, '\xB1'),
       [] {
         std::string row;
         for (int i = 0; i < 80; ++i) row += "\u2592";
         return row;
       }()},  // a whole row of the longest characters: the room reserved is all used
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUtf8(c.codes), c.utf8) << testing::PrintToString(c.codes);
}

TEST(Cp437ToUtf8, TypedCharactersComeBack) {
  Text all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

}  // namespace
}  // namespace kov
