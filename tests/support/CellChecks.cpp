/*
 * Compares cells of a text screen with expected bytes and turns the differences into test
 * messages. The area checks share one loop that reads through the caller's function and differs
 * only in how a byte is described, while the text check reads a run of cells in one row. Findings
 * gathers the results of several such checks, so that one run reports all that failed instead of
 * stopping at the first.
 */
#include "tests/support/CellChecks.h"

#include <cstdio>
#include <sstream>

#include "host/Cp437.h"

namespace kov::tests {
namespace {

std::string CellName(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// An area one cell high or wide is named in the singular: rows 5 to 5 and columns 2 to 9 give "row
// 5, columns 2-9".
std::string AreaName(const Box& cells) {
  std::string rows = cells.top == cells.bottom
                         ? "row " + std::to_string(cells.top)
                         : "rows " + std::to_string(cells.top) + "-" + std::to_string(cells.bottom);
  std::string columns = cells.left == cells.right
                            ? "column " + std::to_string(cells.left)
                            : "columns " + std::to_string(cells.left) + "-" + std::to_string(cells.right);
  return rows + ", " + columns;
}

std::string Quoted(const Text& text) { return "\"" + Cp437ToUtf8(text) + "\""; }

::testing::AssertionResult EveryCellIs(const CellRead& read, const Box& cells, std::uint8_t expected,
                                       std::string (*describe)(std::uint8_t)) {
  int differing = 0;
  int firstRow = 0, firstColumn = 0;
  std::uint8_t found = 0;
  // Goes row by row from the top and left to right, so the cell reported is the topmost
  // difference, and the leftmost in that row. An area whose end lies before its start has no cells
  // and passes.
  for (int r = cells.top; r <= cells.bottom; ++r) {
    for (int c = cells.left; c <= cells.right; ++c) {
      const std::uint8_t value = read(r, c);
      if (value == expected) continue;
      // The count is tested before it goes up, so the position and value are kept for the first
      // difference alone while later ones are still counted.
      if (differing++ == 0) {
        firstRow = r;
        firstColumn = c;
        found = value;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << CellName(firstRow, firstColumn) << ": expected " << describe(expected) << ", found " << describe(found);
  if (differing > 1) failure << " (" << differing << " cells differ in " << AreaName(cells) << ")";
  return failure;
}

}  // namespace

std::string AttributeText(std::uint8_t attribute) {
  // Two digits and the closing zero.
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", attribute);
  return std::string("attribute ") + hex;
}

std::string CodeText(std::uint8_t code) {
  return "code " + std::to_string(code) + " '" + Cp437ToUtf8(Text(1, static_cast<char>(code))) + "'";
}

::testing::AssertionResult EveryAttributeIs(const CellRead& attribute, const Box& cells, std::uint8_t expected) {
  return EveryCellIs(attribute, cells, expected, AttributeText);
}

::testing::AssertionResult EveryCodeIs(const CellRead& code, const Box& cells, std::uint8_t expected) {
  return EveryCellIs(code, cells, expected, CodeText);
}

::testing::AssertionResult TextIs(const CellRead& code, int row, int column, const Text& expected) {
  Text found;
  // Zero stands for no difference, which works because columns are counted from 1.
  int firstDifference = 0;
  // Reads on after a difference, so that the message can show the whole text found.
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
    found += static_cast<char>(code(row, column + i));
    if (firstDifference == 0 && found.back() != expected[static_cast<std::size_t>(i)]) firstDifference = column + i;
  }
  if (firstDifference == 0) return ::testing::AssertionSuccess();
  // Turns the screen column back into an index: a text from column 19 that first differs at column
  // 22 gives 3.
  const auto at = static_cast<std::size_t>(firstDifference - column);
  return ::testing::AssertionFailure() << CellName(row, column) << " on: expected " << Quoted(expected) << ", found "
                                       << Quoted(found) << "; first at column " << firstDifference << ": expected "
                                       << CodeText(static_cast<std::uint8_t>(expected[at])) << ", found "
                                       << CodeText(static_cast<std::uint8_t>(found[at]));
}

void Findings::Add(const ::testing::AssertionResult& result, const std::string& what) {
  if (result) return;
  // The line break goes before a new failure, not after it, so the message has none at its end.
  if (!failures_.empty()) failures_ += "\n";
  failures_ += what.empty() ? result.message() : what + ": " + result.message();
}

void Findings::Expect(bool holds, const std::string& failure) {
  // The shift binds tighter than the conditional, so the text is attached to the failing result
  // only.
  Add(holds ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << failure);
}

void Findings::ExpectEqual(long long found, long long expected, const std::string& what) {
  Add(found == expected ? ::testing::AssertionSuccess()
                        : ::testing::AssertionFailure() << "expected " << expected << ", found " << found,
      what);
}

::testing::AssertionResult Findings::Result() const {
  // Passing is judged by the gathered text, so a failure needs a message or a label to count.
  if (failures_.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << failures_;
}

}  // namespace kov::tests
