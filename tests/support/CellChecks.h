#pragma once
// Checks of text-screen cells that say where a screen differs: the first cell that does (row and
// column), what was expected there and what was found, an attribute as two hex digits and a
// character as its code and glyph. They read cells through a function, so a replay shot and a
// machine's own display are checked alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "screen/Text.h"

namespace kov::tests {

// A rectangle of cells, rows and columns counted from 1, both ends included.
struct Box {
  int top, left, bottom, right;
};

// One byte of the cell at (row, column): its code or its attribute.
using CellRead = std::function<std::uint8_t(int row, int column)>;

std::string AttributeText(std::uint8_t attribute);  // "attribute 3F"
std::string CodeText(std::uint8_t code);            // "code 196 '─'"

[[nodiscard]] ::testing::AssertionResult EveryAttributeIs(const CellRead& attribute, const Box& cells,
                                                          std::uint8_t expected);
[[nodiscard]] ::testing::AssertionResult EveryCodeIs(const CellRead& code, const Box& cells, std::uint8_t expected);
// `expected` from (row, column) on, compared as a whole; the message shows both texts.
[[nodiscard]] ::testing::AssertionResult TextIs(const CellRead& code, int row, int column, const Text& expected);

// The failures of a check made of several, one a line; it passes when none failed.
class Findings {
 public:
  void Add(const ::testing::AssertionResult& result, const std::string& what = "");
  void Expect(bool holds, const std::string& failure);
  void ExpectEqual(long long found, long long expected, const std::string& what);
  ::testing::AssertionResult Result() const;

 private:
  std::string failures_;
};

}  // namespace kov::tests
