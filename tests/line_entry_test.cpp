// The console's line entry: editing keys, echo, refusals and the cursor while it waits.
#include <gtest/gtest.h>

#include <cstring>

#include "screen/Keyboard.h"
#include "tests/support/MachineTest.h"

namespace kov::tests {
namespace {

class LineEntryTest : public MachineTest {
 public:
  // Queue the keys, with the Enter that ends the entry, before calling this: it returns only once
  // the entry is complete.
  Text EntryAt(int row, int column) {
    s.SetCursor(row, column);
    return s.ReadTextLine();
  }
};

TEST_F(LineEntryTest, EchoAtTheCursorAndLineEndOnEnter) {
  s.SetColours(14, 0);
  Keys("abc\r");
  EXPECT_EQ(EntryAt(11, 41), "abc");
  EXPECT_EQ(TextAt(11, 41, 3), "abc");
  EXPECT_EQ(d.At(11, 41).attribute, 0x0E);
  EXPECT_EQ(d.cursor.row, 12);
  EXPECT_EQ(d.cursor.column, 1);
}

TEST_F(LineEntryTest, EditingKeys) {
  // clang-format off
  struct Case {
    const char* name;
    // The functions leave out Enter, which the loop adds. They capture nothing and get the fixture
    // as an argument.
    std::function<void(LineEntryTest&)> keys;
    const char* value;
  } cases[] = {
      {"overwrite after Left", [](LineEntryTest& t) { t.Keys("abc"); t.Ext(scan::kLeft); t.Ext(scan::kLeft); t.Keys("X"); }, "aXc"},
      {"insert", [](LineEntryTest& t) { t.Keys("ac"); t.Ext(scan::kLeft); t.Ext(scan::kIns); t.Keys("b"); }, "abc"},
      {"moving ends insert", [](LineEntryTest& t) { t.Keys("abc"); t.Ext(scan::kIns); t.Ext(scan::kHome); t.Keys("X"); }, "Xbc"},
      {"backspace", [](LineEntryTest& t) { t.Keys("abc\b"); }, "ab"},
      {"backspace mid", [](LineEntryTest& t) { t.Keys("abc"); t.Ext(scan::kLeft); t.Keys("\b"); }, "ac"},
      {"delete", [](LineEntryTest& t) { t.Keys("abc"); t.Ext(scan::kHome); t.Ext(scan::kDel); }, "bc"},
      {"end", [](LineEntryTest& t) { t.Keys("ab"); t.Ext(scan::kHome); t.Ext(scan::kEnd); t.Keys("c"); }, "abc"},
      {"ctrl+end", [](LineEntryTest& t) { t.Keys("abcdef"); t.Ext(scan::kLeft); t.Ext(scan::kLeft); t.Ext(scan::kLeft); t.Ext(scan::kCtrlEnd); }, "abc"},
      {"esc erases", [](LineEntryTest& t) { t.Keys("abc\x1bxy"); }, "xy"},
      {"ctrl+left", [](LineEntryTest& t) { t.Keys("one two"); t.Ext(scan::kCtrlLeft); t.Keys("T"); }, "one Two"},
      {"ctrl+right", [](LineEntryTest& t) { t.Keys("one two"); t.Ext(scan::kHome); t.Ext(scan::kCtrlRight); t.Keys("T"); }, "one Two"},
      {"tab", [](LineEntryTest& t) { t.Keys("ab\tc"); }, "ab      c"},
      {"enter anywhere takes all", [](LineEntryTest& t) { t.Keys("abc"); t.Ext(scan::kHome); }, "abc"},
  };
  // clang-format on
  int row = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.keys(*this);
    Keys("\r");
    EXPECT_EQ(EntryAt(row, 1), c.value);
    // Twelve cells are compared, the value padded with blanks, so characters removed by an edit
    // must also vanish from the screen.
    EXPECT_EQ(TextAt(row, 1, 12), Text(c.value) + Text(12 - std::strlen(c.value), ' '));
    // Enter moves to the next row, so two rows per case leave a blank one between. Rows 1 to 19
    // are used before the screen is cleared, which keeps the entries away from scrolling.
    row += 2;
    if (row > 20) {
      s.ClearScreen();
      row = 1;
    }
  }
  EXPECT_EQ(host.beeps, 0);
}

TEST_F(LineEntryTest, OtherControlAndFunctionKeysBeep) {
  // Ctrl+A, F1 and Up each beep once and add nothing to the text.
  Keys("a\x01");
  Ext(scan::kF1);
  Ext(scan::kUp);
  Keys("b\r");
  EXPECT_EQ(EntryAt(3, 1), "ab");
  EXPECT_EQ(host.beeps, 3);
}

TEST_F(LineEntryTest, TheEntryHoldsAtMost255Characters) {
  // The 5 characters beyond 255 are refused with a beep each, and Enter is still accepted after
  // them.
  Keys(std::string(260, 'z') + "\r");
  EXPECT_EQ(EntryAt(1, 1).size(), 255u);
  EXPECT_EQ(host.beeps, 5);
}

TEST_F(LineEntryTest, CursorIsShownOnlyWhileWaiting) {
  s.HideCursor();
  std::vector<std::pair<bool, bool>> seen;
  s.SetCursor(5, 10);
  // Queued before the entry begins, so this key is taken without a wait.
  machine.keyboard().PushCharacter('a');
  int step = 0;
  host.onWait = [&](const HostView& m) {
    // Recorded before the check for a pending key, so a wait with a key still queued would add a
    // third entry and fail the size check below.
    seen.push_back({m.display.cursor.visible, m.display.cursor.insertShape});
    if (m.keyboard.HasKey()) return;
    // The first wait supplies Ins and the second supplies Enter. Without them the entry would have
    // nothing to end it.
    if (step == 0) m.keyboard.PushExtended(scan::kIns);
    if (step == 1) m.keyboard.PushCharacter('\r');
    ++step;
  };
  s.ReadTextLine();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].first);
  EXPECT_FALSE(seen[0].second);  // overwrite: underline
  EXPECT_TRUE(seen[1].first);
  EXPECT_TRUE(seen[1].second);  // insert: block
  EXPECT_FALSE(d.cursor.visible);
}

// Outer blanks are dropped, and quotes are removed while protecting a comma inside them. A missing
// closing quote is accepted, as is an empty line.
TEST_F(LineEntryTest, TextEntryRules) {
  // clang-format off
  struct Case {
    const char* typed;
    const char* value;
  } cases[] = {
      {"  spaced  ", "spaced"},
      {"\"a, b\"", "a, b"},
      {"  \"quoted\"   ", "quoted"},
      {"\"open", "open"},
      {"", ""},
  };
  // clang-format on
  int row = 1;
  for (const Case& c : cases) {
    Keys(std::string(c.typed) + "\r");
    EXPECT_EQ(EntryAt(row, 1), c.value) << c.typed;
    row += 2;
  }
}

TEST_F(LineEntryTest, RefusedTextAsksAgainTwoRowsBelow) {
  // A comma outside quotes and text after a closing quote are the two grounds for refusal.
  for (const char* refused : {"a,b", "\"q\" x"}) {
    SCOPED_TRACE(refused);
    s.ClearScreen();
    Keys(std::string(refused) + "\rok\r");
    // Only the second answer is returned. The refused text stays on row 11, row 12 is blank, the
    // message is on row 13 and the new answer on row 14, so Enter ends on row 15.
    EXPECT_EQ(EntryAt(11, 44), "ok");
    EXPECT_EQ(TextAt(11, 44, static_cast<int>(std::strlen(refused))), refused);
    EXPECT_EQ(TextAt(12, 1, 80), Text(80, ' '));
    EXPECT_EQ(TextAt(13, 1, 16), "Redo from start ");
    EXPECT_EQ(TextAt(14, 1, 3), "ok ");
    EXPECT_EQ(d.cursor.row, 15);
  }
}

TEST_F(LineEntryTest, NumberEntry) {
  // clang-format off
  struct Case {
    // Blanks are ignored even between digits, so " 2 . 5" is 2.5. An exponent without digits
    // counts as none, and an empty or blank line gives 0.
    const char* typed;
    float value;
  } cases[] = {{"", 0.0f}, {"   ", 0.0f}, {" 2 . 5", 2.5f}, {"1.5", 1.5f}, {"-.25 ", -0.25f}, {"1e3", 1000.0f},
                 {"1.5E", 1.5f}, {"1.5 e - ", 1.5f}};
  // clang-format on
  for (const Case& c : cases) {
    s.ClearScreen();
    Keys(std::string(c.typed) + "\r");
    s.SetCursor(11, 44);
    // Exact comparison works because a float holds each of these values exactly.
    EXPECT_EQ(s.ReadNumberLine(), c.value) << c.typed;
    EXPECT_EQ(d.cursor.row, 12);
  }
}

TEST_F(LineEntryTest, RefusedNumbers) {
  // A sign or a point without a digit is refused, although an empty line counts as 0.
  for (const char* refused : {"1,5", "abc", "1 2 x", "2.5V", "2E+x", "-", "."}) {
    SCOPED_TRACE(refused);
    s.ClearScreen();
    Keys(std::string(refused) + "\r7\r");
    s.SetCursor(11, 44);
    EXPECT_EQ(s.ReadNumberLine(), 7.0f);
    EXPECT_EQ(TextAt(13, 1, 15), "Redo from start");
    EXPECT_EQ(d.At(14, 1).code, '7');
  }
}

TEST_F(LineEntryTest, NumberOutsideSingleRangeIsAnOverflow) {
  // A float ends near 3.4E38, so 1E39 is well formed but too large. The extra "Overflow" row moves
  // the repeated request to row 14 and the new answer to row 15.
  Keys("1E39\r3\r");
  s.SetCursor(11, 44);
  EXPECT_EQ(s.ReadNumberLine(), 3.0f);
  EXPECT_EQ(TextAt(12, 1, 80), Text(80, ' '));
  EXPECT_EQ(TextAt(13, 1, 8), "Overflow");
  EXPECT_EQ(TextAt(14, 1, 15), "Redo from start");
  EXPECT_EQ(d.At(15, 1).code, '3');
}

TEST_F(LineEntryTest, CtrlCEndsTheProgramAfterBreak) {
  Keys("ab\x03");
  s.SetCursor(11, 44);
  try {
    s.ReadTextLine();
    // Reached only if no exception ends the entry. The handler takes ProgramBreak alone, so
    // another exception type would fail the test as well.
    FAIL() << "the entry returned";
  } catch (const ProgramBreak&) {
  }
  EXPECT_EQ(TextAt(12, 1, 7), "*Break*");
}

TEST_F(LineEntryTest, LongEntryRunsOnIntoTheNextRow) {
  // Columns 44 to 80 hold 37 characters; the other 3 go to row 12, and Enter moves on to row 13.
  Keys(std::string(40, 'q') + "\r");
  EXPECT_EQ(EntryAt(11, 44), std::string(40, 'q'));
  EXPECT_EQ(TextAt(11, 44, 37), std::string(37, 'q'));
  EXPECT_EQ(TextAt(12, 1, 3), "qqq");
  EXPECT_EQ(d.cursor.row, 13);
}

}  // namespace
}  // namespace kov::tests

namespace kov::tests {
namespace {

TEST_F(LineEntryTest, EntryFillingTheRowEndsWithOneLineEnd) {
  // The last character lands in column 80: the wrap is still pending, so Enter's line end
  // is the only one.
  struct Case {
    int column;
    std::size_t length;
  } cases[] = {{1, 80}, {41, 40}, {80, 1}, {1, 160}};
  // Every case ends in column 80: column + length - 1 is 80, or 160 for the entry that fills two
  // rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    s.ClearScreen();
    Keys(std::string(c.length, 'w') + "\r");
    EXPECT_EQ(EntryAt(5, c.column).size(), c.length);
    // Counts from zero to the last character and divides by the row width: for {1, 160}, 159 / 80
    // = 1, so the entry ends on row 6.
    const int lastRow = 5 + static_cast<int>((c.column - 1 + c.length - 1) / 80);
    EXPECT_EQ(d.At(lastRow, 80).code, 'w');
    EXPECT_EQ(d.cursor.row, lastRow + 1);
    EXPECT_EQ(d.cursor.column, 1);
  }
}

TEST_F(LineEntryTest, EntryBegunPastTheEndOfARowLeavesItOnlyOnce) {
  // An 80-character prompt leaves the cursor past the end of row 5.
  for (const char* typed : {"", "ab"}) {
    SCOPED_TRACE(typed);
    s.ClearScreen();
    s.SetCursor(5, 1);
    s.PrintText(Text(80, '>'));
    Keys(std::string(typed) + "\r");
    EXPECT_EQ(s.ReadTextLine(), typed);
    EXPECT_EQ(TextAt(6, 1, 3), Text(typed) + Text(3 - std::strlen(typed), ' '));
    // With nothing typed, Enter uses up the pending wrap and stops on row 6. "ab" takes that wrap
    // when it is echoed, so Enter moves on to row 7.
    EXPECT_EQ(d.cursor.row, *typed == '\0' ? 6 : 7);
    EXPECT_EQ(d.cursor.column, 1);
  }
}

TEST_F(LineEntryTest, EntryOnTheLastRowRunsOnIntoTheRowAboveIt) {
  // Row 25 never scrolls: the wrap scrolls rows 1 to 24 and the entry goes on in row 24.
  s.SetCursor(1, 1);
  s.PrintText("top");
  s.SetCursor(2, 1);
  s.PrintText("second");
  // The 40 a's fill columns 41 to 80 of row 25, so the b's are the part that wraps.
  const std::string typed = std::string(40, 'a') + std::string(10, 'b');
  Keys(typed);
  Keys("\b\b");
  // Home has to return across the wrap to column 41 of row 25, where "A" then overwrites the first
  // a.
  Ext(scan::kHome);
  Keys("A\r");
  // Two of the 50 characters were erased: "A", 39 a's and 8 b's remain, hence the 47 taken from
  // index 1.
  EXPECT_EQ(EntryAt(25, 41), "A" + typed.substr(1, 47));
  EXPECT_EQ(TextAt(25, 41, 40), "A" + std::string(39, 'a'));
  // One scroll for the wrap and one for Enter's line end, none for the edits in between.
  EXPECT_EQ(machine.console().ScrollCount(), 2u);
  // The b's were typed on row 24 and moved up one row by Enter's scroll. The two blanks are where
  // the backspaces erased.
  EXPECT_EQ(TextAt(23, 1, 10), std::string(8, 'b') + "  ");
  EXPECT_EQ(TextAt(1, 1, 6), Text(6, ' '));  // "top" and "second" have scrolled away
  EXPECT_EQ(d.cursor.row, 24);
  EXPECT_EQ(d.cursor.column, 1);
}

}  // namespace
}  // namespace kov::tests
