// The CSV's numbers are written by hand (the page's C++ library has no floating-point to_chars):
// the shortest text that reads back, and of two such the nearest, as to_chars gives it.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "programs/RecordingTables.h"
#include "screen/ShortestText.h"

namespace kov {
namespace {

TEST(NumberField, TheShortestTextThatReadsBackWrittenAsAPersonWritesIt) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {1.418, "1.418"},
      {-0.003, "-0.003"},
      {100.0, "100"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1e16, "1e+16"},
      {0.1 + 0.2, "0.30000000000000004"},
      // Halfway between two 16-digit texts: printf rounds to the even one, which does not read back.
      {std::ldexp(1.0, -24), "5.960464477539063e-08"},
      // A power of two, whose lower neighbour is nearer than its upper one.
      {std::ldexp(1.0, -77), "6.617444900424222e-24"},
      {HUGE_VAL, "inf"},
      {-HUGE_VAL, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberField(c.value), c.text) << c.text;
}

// Here the C++ library has the floating-point to_chars the page lacks: the hand-made texts must
// be its texts, for any bits a double or a single can hold.
TEST(ShortestText, EqualsToCharsForRandomDoublesAndSingles) {
  std::mt19937_64 bits(20270103);
  std::array<char, 64> text{};
  int compared = 0;
  while (compared < 100000) {
    const std::uint64_t word = bits();
    double value = 0;
    std::memcpy(&value, &word, sizeof value);
    if (!std::isfinite(value)) continue;
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    ASSERT_EQ(error, std::errc());
    ASSERT_EQ(ShortestScientific(value, false), std::string(text.data(), end)) << value;
    float single = 0;
    const auto half = static_cast<std::uint32_t>(word >> 32);
    std::memcpy(&single, &half, sizeof single);
    if (std::isfinite(single)) {
      auto [singleEnd, singleError] = std::to_chars(text.data(), text.data() + text.size(), single);
      ASSERT_EQ(singleError, std::errc());
      ASSERT_EQ(ShortestSingle(single), std::string(text.data(), singleEnd)) << single;
    }
    ++compared;
  }
}

}  // namespace
}  // namespace kov
