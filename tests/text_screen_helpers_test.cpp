// The background, box and centring helpers and the menu routine that every text screen is made
// of, called directly on a machine with a fake host.
#include <gtest/gtest.h>

#include <vector>

#include "app/Program.h"
#include "screen/Keyboard.h"
#include "tests/support/CellChecks.h"
#include "tests/support/MachineTest.h"
#include "ui/BarMenu.h"
#include "ui/Drawing.h"

namespace kov::tests {
namespace {

// Fixture for calling the drawing helpers and BarMenu directly. A test usually scribbles over the
// screen, makes one call, then checks both the cells that should have changed and their
// neighbours, which must still hold the scribble. Keys are queued before the menu is called,
// because BarMenu returns only once a key ends it.
class TextScreenTest : public MachineTest {
 protected:
  ::testing::AssertionResult AllCells(int top, int left, int bottom, int right, std::uint8_t code,
                                      std::uint8_t attribute) const {
    // Codes and attributes are both checked before the result is taken, so a wrong character does
    // not keep a wrong colour from being looked at.
    Findings findings;
    findings.Add(EveryCodeIs(Codes(), {top, left, bottom, right}, code));
    findings.Add(EveryAttributeIs(Attributes(), {top, left, bottom, right}, attribute));
    return findings.Result();
  }
  ::testing::AssertionResult AllAttr(int row, int left, int right, std::uint8_t attribute) const {
    return EveryAttributeIs(Attributes(), {row, left, row, right}, attribute);
  }
  // Every cell of rows 1 to 25 written with 'x' in yellow on blue, so that untouched cells show.
  void Scribble() {
    s.SetColours(14, 1);
    for (int row = 1; row <= 25; ++row) {
      // The cursor is set for each row, so the fill does not depend on where printing a full
      // 80-column row leaves it.
      s.SetCursor(row, 1);
      s.PrintText(Text(80, 'x'));
    }
  }
  // `barMode` is 0 for a pop-up and -1 for the bar in these tests. The numbers are taken by
  // reference, so a caller can check afterwards that its own `start` kept its value.
  std::int16_t Menu(const MenuTable& t, const std::int16_t& start, const std::int16_t& count,
                    const std::int16_t& barMode) {
    return BarMenu(s, start, count, t.labels, t.rows, t.columns, t.helpTexts, barMode);
  }
  // Queues keys: a character by its code, an extended key as minus its scan code.
  void Press(const std::vector<int>& keys) {
    for (int key : keys) {
      // The sign alone picks the queue call, so an extended key has to be given negated; a
      // positive scan code would go in as a plain character.
      if (key < 0) {
        machine.keyboard().PushExtended(static_cast<std::uint8_t>(-key));
      } else {
        machine.keyboard().PushCharacter(static_cast<std::uint8_t>(key));
      }
    }
  }
};

// The attribute Scribble leaves: background 1 times 16 plus foreground 14 is 0x1E. Change it
// together with the colours set there.
constexpr std::uint8_t kScribble = 0x1E;
// Negated so that Press queues them as extended keys; Enter and Esc below are characters and stay
// positive.
constexpr int kUp = -scan::kUp, kDown = -scan::kDown, kLeft = -scan::kLeft, kRight = -scan::kRight;
constexpr int kEnter = key::kEnter, kEsc = key::kEsc;

TEST_F(TextScreenTest, DrawBoxFramesAndClearsItsInteriorInTheCurrentColours) {
  Scribble();
  s.SetColours(0, 7);
  DrawBox(s, 8, 19, 16, 62);
  // Columns 19 to 62 are 44 cells: two corners and 42 line characters between them.
  EXPECT_EQ(TextAt(8, 19, 44), "\xDA" + Text(42, '\xC4') + "\xBF");
  for (int row = 9; row <= 15; ++row) EXPECT_EQ(TextAt(row, 19, 44), "\xB3" + Text(42, ' ') + "\xB3") << row;
  EXPECT_EQ(TextAt(16, 19, 44), "\xC0" + Text(42, '\xC4') + "\xD9");
  // Black 0 on light grey 7 gives 7 * 16 + 0 = 0x70, and the frame and the blanks inside share it.
  for (int row = 8; row <= 16; ++row) EXPECT_TRUE(AllAttr(row, 19, 62, 0x70)) << row;
  // Nothing outside the box.
  EXPECT_TRUE(AllCells(7, 1, 7, 80, 'x', kScribble));
  EXPECT_TRUE(AllCells(17, 1, 17, 80, 'x', kScribble));
  EXPECT_TRUE(AllCells(8, 18, 16, 18, 'x', kScribble));
  EXPECT_TRUE(AllCells(8, 63, 16, 63, 'x', kScribble));
}

TEST_F(TextScreenTest, DrawBoxTwoRowsHighHasNoInteriorRow) {
  Scribble();
  s.SetColours(15, 3);
  // The smallest frame, two rows by two columns: the four corners touch, with no line characters
  // and no interior to clear.
  DrawBox(s, 5, 10, 6, 11);
  EXPECT_EQ(TextAt(5, 10, 2), "\xDA\xBF");
  EXPECT_EQ(TextAt(6, 10, 2), "\xC0\xD9");
  EXPECT_TRUE(AllAttr(5, 10, 11, 0x3F));
  EXPECT_TRUE(AllAttr(6, 10, 11, 0x3F));
  EXPECT_TRUE(AllCells(4, 1, 4, 80, 'x', kScribble));
  EXPECT_TRUE(AllCells(7, 1, 7, 80, 'x', kScribble));
  EXPECT_TRUE(AllCells(5, 12, 6, 80, 'x', kScribble));
}

TEST_F(TextScreenTest, FillDesktopLeavesRowsOneAndTwentyFiveTheCursorAndTheColours) {
  Scribble();
  // Colours and cursor are given values that filling the desktop has no use for, so the checks at
  // the end show that they were put back or left alone.
  s.SetColours(2, 5);
  s.SetCursor(7, 33);
  FillDesktop(s);
  EXPECT_TRUE(AllCells(2, 1, 24, 80, 219, 0x88));
  EXPECT_TRUE(AllCells(1, 1, 1, 80, 'x', kScribble));
  EXPECT_TRUE(AllCells(25, 1, 25, 80, 'x', kScribble));
  // Attribute 0x88 has its top bit set. With blinking enabled that bit would make the cell blink;
  // with it disabled it selects background 8, dark grey.
  EXPECT_FALSE(d.blinkEnabled);
  EXPECT_EQ(machine.console().Foreground(), 2);
  EXPECT_EQ(machine.console().Background(), 5);
  EXPECT_EQ(d.cursor.row, 7);
  EXPECT_EQ(d.cursor.column, 33);
}

// The expected columns follow 41 - length / 2, with halves going to the even neighbour: length 17
// gives 32.5 and so 32, length 35 gives 23.5 and so 24. Lengths 1 and 3 (40.5 and 39.5) therefore
// both start in column 40.
TEST_F(TextScreenTest, PrintCentredRoundsHalvesToTheEvenColumn) {
  struct Case {
    int length, column;
  } cases[] = {{17, 32}, {35, 24}, {36, 23}, {37, 22}, {72, 5}, {80, 1}, {1, 40}, {3, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Scribble();
    s.SetColours(0, 3);
    const Text text(c.length, 'o');
    PrintCentred(s, 25, text);
    EXPECT_EQ(TextAt(25, c.column, c.length), text);
    EXPECT_TRUE(AllAttr(25, c.column, c.column + c.length - 1, 0x30));
    // A text of 80 starts in column 1 and has no cells to its left, so there is no range to check.
    if (c.column > 1) {
      EXPECT_TRUE(AllCells(25, 1, 25, c.column - 1, 'x', kScribble));
    }
    // The column after the text must still be on the screen; for length 80 it would be 81.
    if (c.column + c.length <= 80) {
      EXPECT_TRUE(AllCells(25, c.column + c.length, 25, 80, 'x', kScribble));
    }
  }
}

TEST_F(TextScreenTest, PrintCentredOfTheEmptyTextOnlyMovesTheCursor) {
  Scribble();
  PrintCentred(s, 12, "");
  EXPECT_TRUE(AllCells(12, 1, 12, 80, 'x', kScribble));
  EXPECT_EQ(d.cursor.row, 12);
  // Length 0 gives 41 - 0 = 41, the column where a text would have started.
  EXPECT_EQ(d.cursor.column, 41);
}

TEST_F(TextScreenTest, HelpLineClearsRowTwentyFiveAndLeavesBlackOnCyan) {
  Scribble();
  HelpLine(s, "Exit this program");
  // The 17 characters start in column 32, so 31 blanks stand before them and 32 after, which makes
  // 80.
  EXPECT_EQ(TextAt(25, 1, 80), Text(31, ' ') + "Exit this program" + Text(32, ' '));
  EXPECT_TRUE(AllAttr(25, 1, 80, 0x30));
  EXPECT_TRUE(AllCells(24, 1, 24, 80, 'x', kScribble));
  // Unlike FillDesktop, HelpLine does not restore the colours, so whatever is printed next without
  // setting its own comes out black on cyan.
  EXPECT_EQ(machine.console().Foreground(), 0);
  EXPECT_EQ(machine.console().Background(), 3);
}

// A pop-up of three entries one below the other, as the scale menu has them.
MenuTable ThreeEntries() {
  // The arguments are the entry's number from 1, its label, the label's row and column, and its
  // help text.
  MenuTable t;
  t.Set(1, " one ", 3, 9, "first help");
  t.Set(2, " two ", 4, 9, "second help");
  t.Set(3, " six ", 5, 9, "third help");
  return t;
}

// The main bar: three entries on row 1.
MenuTable Bar() {
  MenuTable t;
  // This label fills columns 1 to 6 and the next starts in column 9, so columns 7 and 8 belong to
  // no entry; BarModeTouchesRowOneOnly checks that gap.
  t.Set(1, " Exit ", 1, 1, "Exit this program");
  t.Set(2, " Select display graph ", 1, 9, "Enter data file name or ID for graph");
  t.Set(3, " Select number of samples to display", 1, 32, "a help text");
  return t;
}

// One run of the menu: the keys queued, the entry it starts on, and the value and number of beeps
// expected. The result is the chosen entry from 1, 0 for Esc, and in a pop-up -2 for Left and -3
// for Right. The last key of `keys` must be one that ends the menu, or it would go on waiting.
struct KeyCase {
  const char* what;
  std::vector<int> keys;
  std::int16_t start;
  std::int16_t result;
  int beeps;
};

TEST_F(TextScreenTest, PopUpKeys) {
  // On the PC keyboard the scan codes of Up and Down are 72 and 80, which are also the codes of
  // 'H' and 'P'. Typed as plain characters these must beep and not move the highlight.
  const KeyCase cases[] = {
      {"Enter", {kEnter}, 1, 1, 0},
      {"Esc", {kEsc}, 2, 0, 0},
      {"Left", {kLeft}, 2, -2, 0},
      {"Right", {kRight}, 2, -3, 0},
      {"Up from the first wraps to the last", {kUp, kEnter}, 1, 3, 0},
      {"Down from the last wraps to the first", {kDown, kEnter}, 3, 1, 0},
      {"Down twice", {kDown, kDown, kEnter}, 1, 3, 0},
      {"plain H and P are other keys", {'H', 'P', 'h', kEnter}, 2, 2, 3},
      {"an extended key other than the arrows beeps", {-scan::kF1, -scan::kHome, kEnter}, 2, 2, 2},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The count runs on through the test, so it is cleared to compare each case by itself.
    host.beeps = 0;
    Press(c.keys);
    const MenuTable table = ThreeEntries();
    const std::int16_t start = c.start, count = 3, popUp = 0;
    EXPECT_EQ(Menu(table, start, count, popUp), c.result);
    // Moving the highlight must not write back into the caller's start value.
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(host.beeps, c.beeps);
    // An empty queue shows that the menu took the whole sequence and did not return on an earlier
    // key.
    EXPECT_FALSE(machine.keyboard().HasKey());
  }
}

// With a single entry, Up and Down wrap round to that same entry and count as valid keys, so they
// do not beep.
TEST_F(TextScreenTest, OneEntryPopUpKeepsItsEntryOnUpAndDown) {
  const KeyCase cases[] = {
      {"Up Down Enter", {kUp, kDown, kEnter}, 1, 1, 0},
      {"Esc", {kEsc}, 1, 0, 0},
      {"Left", {kLeft}, 1, -2, 0},
      {"Right", {kRight}, 1, -3, 0},
  };
  MenuTable table;
  table.Set(1, " Exit ", 3, 2, "Press RETURN to exit or ESC to cancel");
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Press(c.keys);
    const std::int16_t start = 1, count = 1, popUp = 0;
    EXPECT_EQ(Menu(table, start, count, popUp), c.result);
    // No reset between cases is needed, because none of them may beep.
    EXPECT_EQ(host.beeps, 0);
  }
}

// In the bar Left and Right move between the entries and wrap, where a pop-up would return; Down
// chooses the entry and Up is refused with a beep.
TEST_F(TextScreenTest, BarKeys) {
  const KeyCase cases[] = {
      {"Enter", {kEnter}, 2, 2, 0},
      {"Down chooses like Enter", {kDown}, 3, 3, 0},
      {"Esc", {kEsc}, 3, 0, 0},
      {"Up only beeps", {kUp, kUp, kEnter}, 2, 2, 2},
      {"Left on the first goes to the last", {kLeft, kEnter}, 1, 3, 0},
      {"Right on the last goes to the first", {kRight, kEnter}, 3, 1, 0},
      {"Right Right from the first", {kRight, kRight, kDown}, 1, 3, 0},
      {"other keys beep", {'x', 'H', -scan::kF10, kEnter}, 1, 1, 3},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.beeps = 0;
    Press(c.keys);
    const MenuTable table = Bar();
    const std::int16_t start = c.start, count = 3, bar = -1;
    EXPECT_EQ(Menu(table, start, count, bar), c.result);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(host.beeps, c.beeps);
  }
}

TEST_F(TextScreenTest, BarModeTouchesRowOneOnly) {
  Scribble();
  Press({kRight, kEsc});
  const MenuTable table = Bar();
  const std::int16_t start = 1, count = 3, bar = -1;
  EXPECT_EQ(Menu(table, start, count, bar), 0);
  // The whole row is 3 * 16 + 15 = 0x3F, white on cyan, so the highlight is gone as well, although
  // the menu was left with Esc.
  EXPECT_TRUE(AllAttr(1, 1, 80, 0x3F));
  EXPECT_EQ(TextAt(1, 1, 6), " Exit ");
  // The gap after the first label held 'x' before, so blanks here show that the bar clears its row
  // and does not just print its labels.
  EXPECT_EQ(TextAt(1, 7, 2), "  ");
  EXPECT_TRUE(AllCells(2, 1, 24, 80, 'x', kScribble));
  // The help text of the entry current when Esc came.
  EXPECT_EQ(TextAt(25, 23, 36), "Enter data file name or ID for graph");
}

TEST_F(TextScreenTest, OnReturnTheLastEntryIsPlainAndItsHelpStays) {
  Scribble();
  Press({kDown, kEnter});
  const MenuTable table = ThreeEntries();
  const std::int16_t start = 1, count = 3, popUp = 0;
  EXPECT_EQ(Menu(table, start, count, popUp), 2);
  // Each label is 5 long from column 9, so columns 9 to 13 cover it; row 4, the chosen entry, must
  // have lost its highlight too.
  for (int row = 3; row <= 5; ++row) EXPECT_TRUE(AllAttr(row, 9, 13, 0x3F)) << row;
  // Length 11 gives 41 - 5.5 = 35.5, which goes to the even column 36.
  EXPECT_EQ(TextAt(25, 36, 11), "second help");
  EXPECT_EQ(machine.console().Foreground(), 15);
  EXPECT_EQ(machine.console().Background(), 3);
  // The cursor stays after the label printed last.
  EXPECT_EQ(d.cursor.row, 4);
  // Column 9 plus the label's 5 characters is 14.
  EXPECT_EQ(d.cursor.column, 14);
}

TEST_F(TextScreenTest, BarMenuLeavesTheCursorsVisibilityAlone) {
  // Both states are tried, because a menu that always showed the cursor, or always hid it, would
  // pass one of them.
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    if (shown) {
      machine.console().ShowCursor(false);
    } else {
      s.HideCursor();
    }
    Press({kDown, kEnter});
    const MenuTable table = ThreeEntries();
    const std::int16_t start = 1, count = 3, popUp = 0;
    Menu(table, start, count, popUp);
    EXPECT_EQ(d.cursor.visible, shown);
  }
}

TEST_F(TextScreenTest, PopUpFrameAndShadowFollowTheFirstAndLastEntries) {
  Scribble();
  MenuTable table;
  // The samples menu: the fourth label is one column shorter than the others.
  const char* labels[] = {" 500 ", " 250 ", " 100 ", " 50 ", " 25  "};
  // The entries take rows 3 to 7, so the frame's top is expected on row 2 and its bottom on row 8.
  for (int i = 1; i <= 5; ++i) table.Set(i, labels[i - 1], static_cast<std::int16_t>(2 + i), 34, "help");
  Press({kDown, kDown, kDown});
  // Looked at while the menu waits on the fourth entry, then left with Esc.
  int highlightedColumns = 0;
  // The hook runs once the three queued keys are used up and the menu waits for another. It must
  // push a key that ends the menu, or the call below would not return.
  host.onWait = [&](const HostView& view) {
    // The count spans the whole box from frame to frame, so it also catches a highlight that runs
    // past the label into the padding.
    for (int c = 33; c <= 40; ++c) highlightedColumns += d.At(6, c).attribute == 0x70 ? 1 : 0;
    EXPECT_TRUE(AllAttr(6, 34, 37, 0x70));
    view.keyboard.PushCharacter(key::kEsc);
  };
  const std::int16_t start = 1, count = 5, popUp = 0;
  EXPECT_EQ(Menu(table, start, count, popUp), 0);
  // The label " 50 " has 4 characters. The hook adds to this total, so 4 also shows that it ran
  // just once; a second pass would make it 8.
  EXPECT_EQ(highlightedColumns, 4);
  EXPECT_TRUE(AllCells(1, 1, 1, 80, 'x', kScribble));
  // Six line characters lie between the corners: the labels' usual width of 5 and one blank column
  // more, which puts the right side in column 40.
  EXPECT_EQ(TextAt(2, 33, 8), "\xDA" + Text(6, '\xC4') + "\xBF");
  EXPECT_EQ(TextAt(8, 33, 8), "\xC0" + Text(6, '\xC4') + "\xD9");
  for (int row = 3; row <= 7; ++row) {
    EXPECT_EQ(TextAt(row, 33, 1), "\xB3");
    // The shorter label on row 6 is followed by a blank, so the interior is clean up to the width
    // of the others.
    EXPECT_EQ(TextAt(row, 34, 5), Text(labels[row - 3]) + (row == 6 ? " " : ""));
    EXPECT_EQ(TextAt(row, 40, 1), "\xB3");
    EXPECT_TRUE(AllAttr(row, 33, 40, 0x3F)) << row;
  }
  // The shadow covers the two columns right of the box, from one row below its top to its bottom
  // row; the next check follows it along row 9.
  EXPECT_TRUE(AllCells(3, 41, 8, 42, 219, 0x00));
  EXPECT_TRUE(AllCells(9, 36, 9, 42, 219, 0x00));
  // These cells lie just past the ends of the shadow and must show the desktop, so a shadow one
  // cell too long fails here.
  EXPECT_TRUE(AllCells(2, 41, 2, 42, 219, 0x88));
  EXPECT_TRUE(AllCells(9, 35, 9, 35, 219, 0x88));
  EXPECT_TRUE(AllCells(9, 43, 9, 43, 219, 0x88));
  EXPECT_TRUE(AllCells(10, 1, 24, 80, 219, 0x88));
}

}  // namespace
}  // namespace kov::tests
