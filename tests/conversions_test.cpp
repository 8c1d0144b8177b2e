/*
 * Checks the conversions between numbers and text, and the roundings to 16-bit and 32-bit
 * integers, against tables of worked values. NumberText is tested per type, since the digits kept
 * and the exponent letter depend on it: up to seven and E for float, up to sixteen and D for
 * double. The scanning tables go through ExpectScans, which holds ScanNumber and ParseNumber to
 * the same value for the same text. Comparisons are exact, because a result one step away from the
 * nearest double counts as wrong. The tests share no state and can run in any order.
 */
#include "screen/Conversions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "screen/RuntimeError.h"
#include "tests/support/RaisedErrorCode.h"

namespace kov {
namespace {

using tests::RaisedErrorCode;

// T fixes the type of each table value, and with it the NumberText overload under test.
template <typename T>
struct TextCase {
  T value;
  const char* text;
};

// The first column belongs to the sign: a blank for zero and above, a minus below.
TEST(NumberTextTest, Integers) {
  const std::vector<TextCase<std::int16_t>> cases = {
      {500, " 500"}, {-3, "-3"}, {0, " 0"}, {32767, " 32767"}, {-32768, "-32768"}, {7, " 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, Singles) {
  const std::vector<TextCase<float>> cases = {
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {-0.5f, "-.5"},
      {12.0f, " 12"},
      {1234567.0f, " 1234567"},
      {1234567.5f, " 1234568"},
      // An exact tie below the kept digits rounds up, not to the even digit.
      {1234568.5f, " 1234569"},
      {12345678.0f, " 1.234568E+07"},
      {0.1234567f, " .1234567"},
      {0.01234567f, " 1.234567E-02"},
      {0.00000001f, " 1E-08"},
      {100000000.0f, " 1E+08"},
      {0.1f, " .1"},
      {1.2f, " 1.2"},
      // 0.0001 in single precision is 9.99999974...E-05: seven nines round up into one digit.
      {0.0001f, " .0001"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1000000.0f, " 1000000"},
      {9999999.0f, " 9999999"},
      {1.0e7f, " 1E+07"},
      {-1.5e-20f, "-1.5E-20"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.text;
}

TEST(NumberTextTest, Doubles) {
  const std::vector<TextCase<double>> cases = {
      {0.0025, " .0025"},
      {ParseNumber("0.0001"), " .0001"},
      {static_cast<double>(0.0001f), " 9.999999747378752D-05"},
      {0.1, " .1"},
      {0.3, " .3"},
      {1.0 / 3.0, " .3333333333333333"},
      {2.0 / 3.0, " .6666666666666666"},  // 0.66666666666666662965...: the dropped digit is 2
      {-1.5, "-1.5"},
      {1.0e15, " 1000000000000000"},
      {1.0e16, " 1D+16"},
      {2251799813685248.5, " 2251799813685249"},  // exact tie in the 17th digit rounds up
      {1.0e100, " 1D+100"},
      {1.5e-300, " 1.5D-300"},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.text;
  // The text has six characters, so asking for eight returns all of it: nothing is padded on the
  // right.
  EXPECT_EQ(NumberText(0.0025).substr(0, 8), " .0025");
}

TEST(NumberTextTest, NonFiniteValuesGiveAWordInsteadOfDigits) {
  EXPECT_EQ(NumberText(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), " NAN");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), " NAN");
}

struct ScanCase {
  std::string text;
  double value;
  // Index of the first character not read, which is also the number of characters read.
  std::size_t end;
  // Tells a zero that was written, as in "-0", from the zero returned when there is no number.
  bool anyDigit;
};

// EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign of a zero is not checked here.
void ExpectScans(const std::vector<ScanCase>& cases) {
  for (const auto& c : cases) {
    const NumberScan scan = ScanNumber(c.text);
    EXPECT_EQ(scan.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(scan.end, c.end) << '"' << c.text << '"';
    EXPECT_EQ(scan.anyDigit, c.anyDigit) << '"' << c.text << '"';
    EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// Blanks between digits are skipped, but those after the last digit stay unread: " 2 . 5 " ends at
// 6 of 7. An exponent letter and its sign are read even when no digits follow, so "2 e - x" ends
// at 5 with the value 2. Without a digit only leading blanks are read, and a lone sign or point is
// left.
TEST(ScanNumberTest, Decimals) {
  // clang-format off
  ExpectScans({
      {"", 0.0, 0, false},
      {"abc", 0.0, 0, false},
      {"  -1.5E2", -150.0, 8, true},
      {"1 000", 1000.0, 5, true},
      {" 1 2.5", 12.5, 6, true},
      {" 2 . 5 ", 2.5, 6, true},
      {"\t\r\n12\n", 12.0, 5, true},
      {"12abc", 12.0, 2, true},
      {"2.50V", 2.5, 4, true},
      {"3.5 V", 3.5, 3, true},
      {"1,5", 1.0, 1, true},
      {"1 2 x", 12.0, 3, true},
      {"+7", 7.0, 2, true},
      {"- 5", -5.0, 3, true},
      {".5", 0.5, 2, true},
      {"5.", 5.0, 2, true},
      {"1.2.3", 1.2, 3, true},
      {"0.1", 0.1, 3, true},
      {"007", 7.0, 3, true},
      {"-0", 0.0, 2, true},
      {"1.5e3", 1500.0, 5, true},
      {"1.5d-2", 0.015, 6, true},
      {"2 E 1", 20.0, 5, true},
      {"25E-1", 2.5, 5, true},
      {"2E", 2.0, 2, true},
      {"2E+", 2.0, 3, true},
      {"2 e - x", 2.0, 5, true},
      {"2D ", 2.0, 2, true},
      {"2EE", 2.0, 2, true},
      {"12#", 12.0, 2, true},
      {"12!", 12.0, 2, true},
      {"12%", 12.0, 2, true},
      {"  ", 0.0, 2, false},
      {"-", 0.0, 0, false},
      {" .", 0.0, 1, false},
      {"E5", 0.0, 0, false},
      {"x1", 0.0, 0, false},
  });
  // clang-format on
}

// The width of the value decides its sign. Up to 16 bits it wraps as a 16-bit integer, so FFFF is
// -1; up to 32 bits as a 32-bit one; beyond that it is positive. Leading zeros add no width. A
// bare & means octal, and a minus before & is not accepted.
TEST(ScanNumberTest, HexadecimalAndOctal) {
  ExpectScans({
      {"&H10", 16.0, 4, true},
      {"&hff", 255.0, 4, true},
      {"& H 1 F", 31.0, 7, true},
      {"&H7FFF", 32767.0, 6, true},
      {"&H8000", -32768.0, 6, true},
      {"&HFFFF", -1.0, 6, true},
      {"&H10000", 65536.0, 7, true},
      {"&H7FFFFFFF", 2147483647.0, 10, true},
      {"&H80000000", -2147483648.0, 10, true},
      {"&HFFFFFFFF", -1.0, 10, true},
      {"&H100000000", 4294967296.0, 11, true},
      {"&H00000000000000000000000FFFF", -1.0, 29, true},
      {"&H1G", 1.0, 3, true},
      {"&O17", 15.0, 4, true},
      {"&o777", 511.0, 5, true},
      {"&17", 15.0, 3, true},
      {"&O177777", -1.0, 8, true},
      {"&O18", 1.0, 3, true},
      {"&HG", 0.0, 0, false},
      {"&", 0.0, 0, false},
      {" &X1", 0.0, 1, false},
      {"&8", 0.0, 0, false},
      {"-&H10", 0.0, 0, false},
  });
}

TEST(ScanNumberTest, WideHexadecimalIsTheMagnitudeRoundedToDouble) {
  // 2^53 + 1 lies halfway between two doubles and goes to the even one.
  EXPECT_EQ(ParseNumber("&H20000000000001"), 9007199254740992.0);
  // 2^53 + 3 lies halfway between 2^53 + 2 and 2^53 + 4; the even choice is now the upper one.
  EXPECT_EQ(ParseNumber("&H20000000000003"), 9007199254740996.0);
  // The same halfway case pushed beyond 64 bits, with a set bit far below: it rounds up.
  EXPECT_EQ(ParseNumber("&H20000000000001" + std::string(16, '0') + "1"), std::ldexp(9007199254740994.0, 68));
  // Seventeen more hex digits shift by 68 bits. With no bit set below, the tie is exact again and
  // goes to the even side.
  EXPECT_EQ(ParseNumber("&H20000000000001" + std::string(17, '0')), std::ldexp(9007199254740992.0, 68));
  EXPECT_EQ(ParseNumber("&H1" + std::string(100, '0')), std::ldexp(1.0, 400));
  EXPECT_EQ(ParseNumber("&O1" + std::string(30, '0')), std::ldexp(1.0, 90));
  // 300 hex digits make 1200 bits, more than a double's exponent can reach.
  EXPECT_EQ(ParseNumber("&H" + std::string(300, 'F')), HUGE_VAL);
  const std::string huge = "&H" + std::string(3000000, '7');
  const NumberScan scan = ScanNumber(huge);
  EXPECT_EQ(scan.value, HUGE_VAL);
  // The digits are read to the end although the value overflowed long before.
  EXPECT_EQ(scan.end, huge.size());
}

// One digit a thousand places down must still break a tie: 9007199254740993 alone goes to even,
// with that digit it goes up. In the last two rows the long run of zeros and the exponent cancel,
// so neither may be judged out of range on its own.
TEST(ScanNumberTest, DecimalsAreCorrectlyRounded) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"9007199254740993", 9007199254740992.0},  // halfway: to even
      {"9007199254740993" + std::string(1000, '0') + "1e-1001", 9007199254740994.0},
      {"9007199254740993." + std::string(1000, '0') + "1", 9007199254740994.0},
      {"1.7976931348623157E308", std::numeric_limits<double>::max()},
      {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
      {"2.4703282292062328E-324", std::numeric_limits<double>::denorm_min()},
      {"2.2250738585072014E-308", std::numeric_limits<double>::min()},
      {"0." + std::string(500, '0') + "1e500", 0.1},
      {"1" + std::string(500, '0') + "e-500", 1.0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseNumber(text), value) << text;
}

// Short numbers take a quicker road than long ones; both must give the nearest double. The
// cases sit at that road's edges (15 and 16 digits, 10^22 and 10^23) and on values whose
// nearest double is hard to find; each is checked against the C++ library's own reading.
TEST(ScanNumberTest, ShortAndLongDecimalsRoundAlike) {
  const std::vector<std::string> texts = {"1.418",
                                          "0.001",
                                          "1.999",
                                          "-0.5",
                                          "2.000",
                                          "0.1",
                                          "0.3",
                                          "1.0000000000000002",
                                          "123456789012345",
                                          "1234567890123456",
                                          "999999999999999",
                                          "9999999999999999",
                                          "1e22",
                                          "1e23",
                                          "4e22",
                                          "1.5e-22",
                                          "1e-23",
                                          "0.000000000000000000001",
                                          "8.589973e9",
                                          "3.0517578125e-5",
                                          "5e-324",
                                          "7.2057594037927933e16",
                                          "2.2250738585072011e-308",
                                          "89255.0e-22",
                                          "0.999999999999999",
                                          "12345678901234.5"};
  for (const std::string& text : texts) {
    double expected = 0;
    // from_chars accepts no leading plus, no blanks and no D exponent, so the list has none of
    // these.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    EXPECT_EQ(ParseNumber(text), expected) << text;
  }
}

// The exponents with 26 digits would not fit an integer type, yet must still give plain infinity
// or zero.
TEST(ScanNumberTest, OutOfRangeGivesInfinityOrZero) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"1e400", HUGE_VAL},
      {"-1e400", -HUGE_VAL},
      {"1.7976931348623159E308", HUGE_VAL},
      {"1E99999999999999999999999999", HUGE_VAL},
      {"1e-400", 0.0},
      {"-1e-400", 0.0},
      {"2.4703282292062327E-324", 0.0},  // just below half the smallest subnormal
      {"1E-99999999999999999999999999", 0.0},
      {"1" + std::string(2000000, '0'), HUGE_VAL},
      {"." + std::string(2000000, '0') + "1", 0.0},
  };
  for (const auto& [text, value] : cases) {
    const double got = ParseNumber(text);
    EXPECT_EQ(got, value) << text.substr(0, 40);
    // A negative value too small to hold must give positive zero, which the comparison above
    // cannot tell from -0.0. The text is cut to 40 characters because two rows run to two million.
    EXPECT_FALSE(std::signbit(got) && got == 0.0) << text.substr(0, 40);
  }
}

TEST(ScanNumberTest, MegabytesOfTextAreRead) {
  const std::string blanks(3000000, ' ');
  const std::string spread = blanks + "1" + blanks + "2" + blanks + ".5" + blanks + "x";
  const NumberScan scan = ScanNumber(spread);
  EXPECT_EQ(scan.value, 12.5);
  // Reading stops right after ".5": the last run of blanks and the x, one character, remain.
  EXPECT_EQ(scan.end, spread.size() - blanks.size() - 1);

  const std::string digits = "0." + std::string(3000000, '3');
  EXPECT_EQ(ParseNumber(digits), 1.0 / 3.0);
  EXPECT_EQ(ScanNumber(digits).end, digits.size());
}

struct RoundCase {
  Real x;
  int expected;
};

// Halves go to the even neighbour, so -32768.5 becomes -32768 and still fits.
TEST(RoundingTest, RoundToIntegerIsNearestWithHalvesToEven) {
  // clang-format off
  const std::vector<RoundCase> cases = {
      {0.5L, 0},           {1.5L, 2},           {-1.5L, -2},         {2.5L, 2},
      {-2.5L, -2},         {3.5L, 4},           {0.49999999L, 0},    {-0.5L, 0},
      {2.5000001L, 3},     {-0.6L, -1},         {32767.4L, 32767},   {-32768.4L, -32768},
      {-32768.5L, -32768}, {1199.0L - 1200.0000477L, -1},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(RoundToInteger(c.x), c.expected) << c.x;
}

// The limit applies after rounding: 32767.5 goes to the even 32768, which no longer fits 16 bits.
// NaN and both infinities raise the same error.
TEST(RoundingTest, RoundToIntegerOutOfRangeIsOverflow) {
  // clang-format off
  const std::vector<Real> cases = {
      32767.6L, 32767.5L, -32768.6L, 40000.0L, 1e30L, std::numeric_limits<Real>::infinity(),
      -std::numeric_limits<Real>::infinity(), std::numeric_limits<Real>::quiet_NaN(),
  };
  // clang-format on
  for (Real x : cases) {
    EXPECT_EQ(RaisedErrorCode([&] { RoundToInteger(x); }), kOverflow) << x;
  }
}

// The same rule at 32 bits: 2147483647.5 rounds up out of range, while -2147483648.5 rounds to the
// lowest value and passes.
TEST(RoundingTest, RoundToLong) {
  // clang-format off
  const std::vector<std::pair<Real, std::int32_t>> cases = {
      {2.5L, 2}, {-3.5L, -4}, {12300000000.0L / 100.0L, 123000000},
      {2147483647.4L, 2147483647}, {-2147483648.5L, std::numeric_limits<std::int32_t>::min()},
  };
  // clang-format on
  for (const auto& [x, expected] : cases) EXPECT_EQ(RoundToLong(x), expected) << x;
  for (Real x : {2147483647.5L, -2147483648.6L, std::numeric_limits<Real>::quiet_NaN()}) {
    EXPECT_EQ(RaisedErrorCode([&] { RoundToLong(x); }), kOverflow) << x;
  }
}

// 1e30 is beyond any 64-bit integer and must come back unchanged. The last row is 2^62 - 1 with a
// half added, more digits than a double can hold, so Real must not be narrowed on the way.
TEST(RoundingTest, TowardZeroDropsTheFraction) {
  const std::vector<std::pair<Real, Real>> cases = {
      {2.9L, 2.0L},   {-2.9L, -2.0L}, {-0.5L, 0.0L},    {0.0L, 0.0L},
      {-3.0L, -3.0L}, {1e30L, 1e30L}, {-1e30L, -1e30L}, {-4611686018427387903.5L, -4611686018427387903.0L},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(TowardZero(x), expected) << x;
}

// The double nearest to 0.3 is slightly below it, so its exact product is just under 300 and the
// floor is 299. A product rounded to double would give 300. The floor goes downward for negatives
// too: -0.0015 gives -1.5 and then -2.
TEST(RoundingTest, FloorOfThousandfoldUsesTheExactProduct) {
  // clang-format off
  const std::vector<std::pair<const char*, Real>> cases = {
      {"0.123", 122},  {"0.300", 299},   {"1.200", 1199}, {"19.999", 19998}, {"1.001", 1000},
      {"0.125", 125},  {"0.500", 500},   {"1.750", 1750}, {"2.000", 2000},   {"0.004", 4},
      {"0.049", 49},   {"1.550", 1550},  {"-0.0015", -2}, {"-0.123", -123},  {"0", 0},
      {"32.767", 32767}, {"-32.768", -32769},
  };
  // clang-format on
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(FloorOfThousandfold(ParseNumber(text)), expected) << text;
  }
  // Past 2^62 every product is whole already, on either side.
  for (const double huge : {1e30, -1e30, 4.7e15, -4.7e15}) {
    // 4.7e15 is just past the border: its product 4.7e18 exceeds 2^62, about 4.61e18.
    EXPECT_EQ(FloorOfThousandfold(huge), static_cast<Real>(huge) * 1000.0L) << huge;
  }
}

}  // namespace
}  // namespace kov
