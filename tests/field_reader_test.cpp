/*
 * Feeds byte strings to a FieldReader through a MemoryByteSource and checks the fields that come
 * out, how the end is reported and how far the source was read. A table of short inputs, each
 * collected by ReadAll, pins down the rules for separators, quotes, spaces and control bytes.
 * Tests that need the reading position or repeated reads at the end drive the reader themselves.
 * Seeded random bytes check rules that hold for every input, and inputs of millions of bytes check
 * very long fields and runs of spaces.
 */
#include "screen/FieldReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "screen/ByteSources.h"

namespace kov {
namespace {

using namespace std::string_literals;

// Every field of `bytes`, in order, until the reader reports the end.
std::vector<Text> ReadAll(const Text& bytes) {
  MemoryByteSource source(bytes);
  FieldReader reader(source);
  std::vector<Text> fields;
  while (std::optional<Text> field = reader.ReadField()) {
    fields.push_back(*field);
    // Each field uses up at least one byte, so there can be no more fields than bytes: ",," gives
    // two from two. Breaking off one past that makes a stuck reader fail the comparison instead of
    // looping forever.
    if (fields.size() > bytes.size()) break;  // a reader that stops making progress
  }
  return fields;
}

struct FieldCase {
  const char* name;
  // Cases with a NUL in them use the s suffix, which keeps the literal's full length; converted
  // from a plain char pointer, the text would end at the first NUL.
  Text bytes;
  std::vector<Text> fields;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldReaderCases : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderCases, DividesBytesIntoFields) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(ReadAll(c.bytes), c.fields);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    All, FieldReaderCases,
    testing::Values(
        FieldCase{"CrLfLines", "MODE\r\n5000\r\n-0.25\r\n", {"MODE", "5000", "-0.25"}},
        FieldCase{"CommasSplitALine", "a,b,c\r\nd\r\n", {"a", "b", "c", "d"}},
        FieldCase{"CommaBeforeLineEnd", "a,\r\nb\r\n", {"a", "", "b"}},
        FieldCase{"CommasOnly", ",,", {"", ""}},
        FieldCase{"QuotedKeepsCommasAndLineEnds", "\"x, y\r\nz\"\r\nnext\r\n",
                  {"x, y\r\nz", "next"}},
        FieldCase{"QuotedKeepsInnerSpaces", "  \" a b \"\r\n", {" a b "}},
        FieldCase{"SpacesThenCommaAfterQuote", "\"ab\"   ,cd\r\n", {"ab", "cd"}},
        FieldCase{"TextAfterClosingQuoteBeginsNextField", "\"ab\"cd\r\n", {"ab", "cd"}},
        FieldCase{"TabAfterClosingQuoteIsNotSkipped", "\"ab\"\t,x", {"ab", "", "x"}},
        FieldCase{"CrWithoutLfAfterQuote", "\"a\"\rb", {"a", "b"}},
        FieldCase{"EmptyQuoted", "\"\"\r\nx\r\n", {"", "x"}},
        FieldCase{"QuoteInsideUnquotedField", "ab\"c,d", {"ab\"c", "d"}},
        FieldCase{"LfOnlyLinesRunToComma", "MODE\nFAST\n1,2\n", {"MODEFAST1", "2"}},
        FieldCase{"CrAfterLfDropped", "ab\n\rcd\r\nef\r\n", {"abcd", "ef"}},
        FieldCase{"NulDropped", "a\0b\r\n\0\0c\r\n"s, {"ab", "c"}},
        FieldCase{"CtrlZEndsTheFile", "a\r\nb\x1A" "c\r\nd\r\n", {"a", "b"}},
        FieldCase{"CtrlZBeforeAField", "a\r\n\x1A" "b\r\n", {"a"}},
        FieldCase{"CtrlZInsideQuotes", "\"ab\x1A" "cd\"\r\n", {"ab"}},
        FieldCase{"TrailingSpacesRemovedTabsKept", "ab  \r\ncd\t \r\nx \t\r\n",
                  {"ab", "cd\t", "x \t"}},
        FieldCase{"InnerSpacesKept", "a  b\r\n", {"a  b"}},
        FieldCase{"LeadingSpacesTabsLfSkipped", "  \t\n  x\r\n", {"x"}},
        FieldCase{"EmptyLineIsAnEmptyField", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        FieldCase{"LineOfSpacesIsAnEmptyField", "   \r\nb\r\n", {"", "b"}},
        FieldCase{"CrCrLf", "a\r\r\n", {"a", ""}},
        FieldCase{"LastLineWithoutLineEnd", "a\r\nb", {"a", "b"}},
        FieldCase{"EmptyFile", "", {}},
        FieldCase{"OnlySpacesBeforeEnd", "a\r\n   ", {"a"}},
        FieldCase{"OnlyTabsAndLfBeforeEnd", "\t\n \n", {}},
        FieldCase{"NulBeginsAnUnquotedField", "\0\0"s, {""}},
        FieldCase{"QuoteAfterNulIsPartOfTheField", "\0\"a,b\"\r\n"s, {"\"a", "b\""}},
        FieldCase{"SpacesAfterNulAreKept", " \0  5 \r\n"s, {"  5"}},
        FieldCase{"UnterminatedQuoteRunsToEnd", "x\r\n\"abc\r\ndef", {"x", "abc\r\ndef"}},
        FieldCase{"LoneQuote", "\"", {""}}),
    [](const testing::TestParamInfo<FieldCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(FieldReader, NothingAfterCtrlZIsRead) {
  // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
  // and b is one.
  MemoryByteSource source(
      "a\r\n\x1A"
      "b\r\n");
  FieldReader reader(source);
  EXPECT_EQ(reader.ReadField(), Text("a"));
  EXPECT_EQ(reader.ReadField(), std::nullopt);
  EXPECT_EQ(reader.ReadField(), std::nullopt);
  EXPECT_EQ(source.Position(), 4u);  // the Ctrl-Z itself, and not one byte beyond
}

TEST(FieldReader, EndStaysTheEnd) {
  MemoryByteSource source("a");
  FieldReader reader(source);
  EXPECT_EQ(reader.ReadField(), Text("a"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.ReadField(), std::nullopt);
}

TEST(FieldReader, GarbageAlwaysMakesProgressAndEnds) {
  // Bytes drawn mostly from the ones that steer the reader.
  const std::uint8_t steering[] = {'"', ',', '\r', '\n', ' ', '\t', 0, 26, 'a', 0xFF};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    // The fixed seed and the wrap-around of 32-bit unsigned arithmetic give the same files on
    // every run. The shift drops the lowest bits, which repeat after short cycles in such a
    // generator.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int file = 0; file < 2000; ++file) {
    Text bytes;
    const std::size_t length = next() % 64;
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint32_t r = next();
      // About one byte in four is arbitrary, the rest come from the steering table. For r = 83, r
      // % 4 is 3 and 83 >> 4 is 5, which picks the tab.
      bytes.push_back(static_cast<char>(r % 4 == 0 ? r >> 4 : steering[(r >> 4) % 10]));
    }
    MemoryByteSource source(bytes);
    FieldReader reader(source);
    std::size_t fields = 0;
    while (std::optional<Text> field = reader.ReadField()) {
      // Every field uses up at least one byte of its own.
      ASSERT_LE(++fields, source.Position());
      EXPECT_EQ(field->find('\x1A'), Text::npos);
    }
    const std::size_t mark = bytes.find('\x1A');
    // At the end the reader has taken everything up to and including the first Ctrl-Z, or the
    // whole input when there is none.
    EXPECT_EQ(source.Position(), mark == Text::npos ? bytes.size() : mark + 1);
  }
}

TEST(FieldReader, HugeLineWithoutLineEnd) {
  const Text line(5'000'000, '7');
  EXPECT_EQ(ReadAll(line), std::vector<Text>{line});
}

TEST(FieldReader, HugeLfOnlyFileIsOneField) {
  Text bytes;
  // Each line adds only its three characters to the field, as the LF is dropped: 1,000,000 lines
  // make 3,000,000 characters.
  for (int i = 0; i < 1'000'000; ++i) bytes += "0.5\n";
  const std::vector<Text> fields = ReadAll(bytes);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].size(), 3'000'000u);
  EXPECT_EQ(fields[0].substr(0, 6), "0.50.5");
}

TEST(FieldReader, HugeRunOfTrailingSpaces) {
  // Spaces turn out to be trailing only when the CR arrives, so the whole run must be read before
  // it can be dropped.
  const Text bytes = "x" + Text(5'000'000, ' ') + "\r\ny\r\n";
  EXPECT_EQ(ReadAll(bytes), (std::vector<Text>{"x", "y"}));
}

}  // namespace
}  // namespace kov
