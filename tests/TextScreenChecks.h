#pragma once
// Checks of the text screens that the scenario tests meet again and again: the colours of the bar,
// the help line and the desktop, boxes with their shadows, and pop-up menus.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ScenarioHarness.h"

namespace kov::testing {

constexpr std::uint8_t kBarAttr = 0x3F;        // white on cyan
constexpr std::uint8_t kHighlightAttr = 0x70;  // black on light grey
constexpr std::uint8_t kHelpAttr = 0x30;       // black on cyan
constexpr std::uint8_t kDesktopAttr = 0x88;    // dark grey blocks
constexpr std::uint8_t kBlackAttr = 0x00;
constexpr std::uint8_t kBlock = 219;

// Row 25 black on cyan, the text from `column` and blanks around it.
inline void ExpectHelpLine(const Shot& shot, int column, const std::string& text) {
  EXPECT_TRUE(shot.AllAttr(25, 1, 25, 80, kHelpAttr));
  EXPECT_EQ(shot.TextAt(25, column, static_cast<int>(text.size())), text);
  if (column > 1) {
    EXPECT_TRUE(shot.AllCode(25, 1, 25, column - 1, ' '));
  }
  EXPECT_TRUE(shot.AllCode(25, column + static_cast<int>(text.size()), 25, 80, ' '));
}

// The main screen's bar with "Exit" current, and its help text.
inline void ExpectExitCurrent(const Shot& shot) {
  ASSERT_EQ(shot.mode, 0);
  EXPECT_TRUE(shot.AllAttr(1, 1, 1, 6, kHighlightAttr));
  EXPECT_TRUE(shot.AllAttr(1, 9, 1, 30, kBarAttr));
  EXPECT_EQ(shot.TextAt(25, 32, 17), "Exit this program");
}

// The cells of a box's corners, rows and columns counted from 1.
struct Box {
  int top, left, bottom, right;
};

inline void ExpectCorners(const Shot& shot, const Box& box) {
  EXPECT_EQ(shot.Code(box.top, box.left), 218);
  EXPECT_EQ(shot.Code(box.top, box.right), 191);
  EXPECT_EQ(shot.Code(box.bottom, box.left), 192);
  EXPECT_EQ(shot.Code(box.bottom, box.right), 217);
}

inline void ExpectCornersAndSides(const Shot& shot, const Box& box) {
  ExpectCorners(shot, box);
  EXPECT_TRUE(shot.AllCode(box.top + 1, box.left, box.bottom - 1, box.left, 179));
  EXPECT_TRUE(shot.AllCode(box.top + 1, box.right, box.bottom - 1, box.right, 179));
}

// The black shadow: two columns right of the box from its second row down to the row below it,
// that row from `firstColumn`, and the desktop just past each end of it.
inline void ExpectShadow(const Shot& shot, const Box& box, int firstColumn) {
  const int below = box.bottom + 1;
  EXPECT_TRUE(shot.AllCode(box.top + 1, box.right + 1, below, box.right + 2, kBlock));
  EXPECT_TRUE(shot.AllAttr(box.top + 1, box.right + 1, below, box.right + 2, kBlackAttr));
  EXPECT_TRUE(shot.AllCode(below, firstColumn, below, box.right + 2, kBlock));
  EXPECT_TRUE(shot.AllAttr(below, firstColumn, below, box.right + 2, kBlackAttr));
  EXPECT_EQ(shot.Attr(box.top, box.right + 1), kDesktopAttr);
  EXPECT_EQ(shot.Attr(below, firstColumn - 1), kDesktopAttr);
  EXPECT_EQ(shot.Attr(below, box.right + 3), kDesktopAttr);
}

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
inline void ExpectPopUpMenu(const Shot& shot, const Box& box, int shadowColumn, const std::vector<MenuEntry>& entries,
                            int current) {
  ASSERT_EQ(shot.mode, 0);
  ExpectCornersAndSides(shot, box);
  EXPECT_TRUE(shot.AllAttr(box.top, box.left, box.top, box.right, kBarAttr));
  EXPECT_TRUE(shot.AllAttr(box.bottom, box.left, box.bottom, box.right, kBarAttr));
  const int first = box.left + 1;
  for (int e = 1; e <= static_cast<int>(entries.size()); ++e) {
    const MenuEntry& entry = entries[e - 1];
    const int width = static_cast<int>(std::strlen(entry.label));
    EXPECT_EQ(shot.TextAt(entry.row, first, width), entry.label) << e;
    EXPECT_TRUE(shot.AllAttr(entry.row, first, entry.row, first + width - 1, e == current ? kHighlightAttr : kBarAttr))
        << e;
    EXPECT_TRUE(shot.AllAttr(entry.row, first + width, entry.row, box.right - 1, kBarAttr)) << e;
  }
  ExpectShadow(shot, box, shadowColumn);
  EXPECT_TRUE(shot.AllAttr(box.bottom + 2, 1, 24, 80, kDesktopAttr));
  const MenuEntry& entry = entries[current - 1];
  ExpectHelpLine(shot, entry.helpColumn, entry.help);
}

}  // namespace kov::testing
