#pragma once
// One shot that kovgraph-replay wrote (NAME.txt and NAME.png), read back for checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/ScreenImage.h"
#include "screen/Text.h"

namespace kov::tests {

struct Shot {
  int mode = 0;
  int cursorRow = 0, cursorColumn = 0;
  bool cursorShown = false;
  std::vector<Text> rows;                             // mode 0: 25 rows of 80 codes
  std::vector<std::vector<std::uint8_t>> attributes;  // mode 0: 25 rows of 80 attributes
  std::vector<std::string> paletteEntries;            // mode 12: "R,G,B" x 16
  std::vector<std::string> drawn;                     // mode 12: the "text ..." and "print ..." lines
  IndexedImage image;

  std::uint8_t Code(int row, int column) const { return static_cast<std::uint8_t>(rows[row - 1][column - 1]); }
  std::uint8_t Attr(int row, int column) const { return attributes[row - 1][column - 1]; }
  // `length` codes from (row, column).
  Text TextAt(int row, int column, int length) const { return rows[row - 1].substr(column - 1, length); }
  // Every cell of the rectangle has this attribute (this code); a failure names the first cell
  // that has not.
  [[nodiscard]] ::testing::AssertionResult AllAttr(int top, int left, int bottom, int right,
                                                   std::uint8_t attribute) const;
  [[nodiscard]] ::testing::AssertionResult AllCode(int top, int left, int bottom, int right, std::uint8_t code) const;
  std::uint8_t Pixel(int x, int y) const { return image.pixels[y * image.width + x]; }
};

// A text shot's codes and attributes for the cell checks; a cell off the screen throws.
std::function<std::uint8_t(int, int)> ShotCodes(const Shot& shot);
std::function<std::uint8_t(int, int)> ShotAttributes(const Shot& shot);

// The shot whose files are BASE.txt and BASE.png; throws when they do not follow the format.
Shot ReadShot(const std::string& base);

}  // namespace kov::tests
