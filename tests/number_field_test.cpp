// The CSV's numbers are written by hand (the page's C++ library has no floating-point to_chars):
// the shortest text that reads back, and of two such the nearest, as to_chars gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "programs/RecordingTables.h"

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

}  // namespace
}  // namespace kov
