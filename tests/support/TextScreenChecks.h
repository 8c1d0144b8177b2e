#pragma once
// Checks of the text screens that the scenario tests meet again and again: the help line, boxes
// and their shadows, pop-up menus, the main screen and the missing-file box. Each returns a
// result for EXPECT_TRUE whose failure names the first cell that differs, what was expected
// there and what was found.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/CellChecks.h"
#include "tests/support/Shot.h"

namespace kov::tests {

constexpr std::uint8_t kBarAttr = 0x3F;        // white on cyan
constexpr std::uint8_t kHighlightAttr = 0x70;  // black on light grey
constexpr std::uint8_t kHelpAttr = 0x30;       // black on cyan
constexpr std::uint8_t kDesktopAttr = 0x88;    // dark grey blocks
constexpr std::uint8_t kBlackAttr = 0x00;
constexpr std::uint8_t kBlock = 219;

// The shot is of text mode, with its 25 rows of cells.
[[nodiscard]] ::testing::AssertionResult IsTextShot(const Shot& shot);

// `text` from (row, column); a failure shows both texts and the first column that differs.
[[nodiscard]] ::testing::AssertionResult HasText(const Shot& shot, int row, int column, const Text& text);

// The dark grey background: full blocks in 0x88 over `cells`.
[[nodiscard]] ::testing::AssertionResult IsDesktop(const Shot& shot, const Box& cells);

// Row 25 black on cyan, the text from `column` and blanks around it.
[[nodiscard]] ::testing::AssertionResult IsHelpLine(const Shot& shot, int column, const std::string& text);

// A single-line frame (corners, horizontal and vertical lines) whose cells all have `attribute`.
[[nodiscard]] ::testing::AssertionResult IsBox(const Shot& shot, const Box& box, std::uint8_t attribute);

// The black shadow: two columns right of the box from its second row down to the row below it,
// that row from `firstColumn`, and the desktop just past each end of it.
[[nodiscard]] ::testing::AssertionResult HasShadow(const Shot& shot, const Box& box, int firstColumn);

// An entry of a pop-up menu: its label from the column after the box's left side, and the help
// line shown while it is current.
struct MenuEntry {
  int row;
  const char* label;
  int helpColumn;
  const char* help;
};

// A pop-up menu in the bar's colours with entry `current` (from 1) highlighted over its label
// only, its shadow from `shadowColumn`, the desktop below, and the current entry's help line.
[[nodiscard]] ::testing::AssertionResult IsPopUpMenu(const Shot& shot, const Box& box, int shadowColumn,
                                                     const std::vector<MenuEntry>& entries, int current);

// Row 1 as the main menu bar with entry `current` (1 to 3) highlighted over its label, the other
// labels and the rest of the row in the bar's colours, the current entry's help line on row 25
// and the cursor hidden. It does not look at rows 2 to 24.
[[nodiscard]] ::testing::AssertionResult IsMainBar(const Shot& shot, int current);

// The whole main screen as the main loop draws it: the bar as IsMainBar has it, the description
// box with its seven lines and its shadow on the desktop, and the title on row 24.
[[nodiscard]] ::testing::AssertionResult IsMainScreen(const Shot& shot, int current);

// The white-on-red box that reports `path` (as "RUN1.KOV") unreadable, without a shadow, on the
// desktop of rows 2 to 24. Rows 1 and 25 keep what the screen before showed; it does not look at
// them.
[[nodiscard]] ::testing::AssertionResult IsMissingFileBox(const Shot& shot, const std::string& path);

}  // namespace kov::tests
