// The console's print rules, cursor, colours and key reads.
#include <gtest/gtest.h>

#include "screen/RuntimeError.h"
#include "tests/support/MachineTest.h"
#include "tests/support/RaisedErrorCode.h"

namespace kov::tests {
namespace {

using ConsoleTest = MachineTest;

// Column 81 means that the row is full and the wrap is still pending. Wrapping at once from row 25
// would scroll the screen and lose "top".
TEST_F(ConsoleTest, EightyCharactersOnTheLastRowScrollNothing) {
  s.SetCursor(1, 1);
  s.PrintText("top");
  s.SetCursor(25, 1);
  s.PrintText(Text(80, 'x'));
  EXPECT_EQ(RowText(25), Text(80, 'x'));
  EXPECT_EQ(RowText(1).substr(0, 3), "top");
  EXPECT_EQ(d.cursor.row, 25);
  EXPECT_EQ(d.cursor.column, 81);
}

TEST_F(ConsoleTest, LineEndOnTheLastTwoRowsScrollsAllButTheLastRow) {
  // Row 25 stays put while rows 1 to 24 move up, so a line end from either row puts the cursor on
  // row 24. The loop clears the screen first because the previous pass left its texts there.
  for (int startRow : {24, 25}) {
    SCOPED_TRACE(startRow);
    s.ClearScreen();
    s.SetCursor(1, 1);
    s.PrintText("first");
    s.SetCursor(2, 1);
    s.PrintText("second");
    s.SetCursor(25, 1);
    s.PrintText("help");
    s.SetCursor(startRow, 70);
    // An empty text with true as the second argument prints a line end alone. Starting from column
    // 70 shows that the column returns to 1.
    s.PrintText("", true);
    EXPECT_EQ(RowText(1).substr(0, 6), "second");
    EXPECT_EQ(RowText(25).substr(0, 4), "help");
    EXPECT_EQ(RowText(24), Text(80, ' '));
    EXPECT_EQ(d.cursor.row, 24);
    EXPECT_EQ(d.cursor.column, 1);
  }
}

TEST_F(ConsoleTest, ScrolledRowIsClearedInTheCurrentColours) {
  s.SetColours(15, 4);
  s.SetCursor(24, 1);
  s.PrintText("", true);
  // The attribute is foreground + 16 * background, 15 + 64 = 0x4F. Both ends of the row are
  // checked because the whole freed row takes the colours.
  EXPECT_EQ(d.At(24, 1).attribute, 0x4F);
  EXPECT_EQ(d.At(24, 80).attribute, 0x4F);
}

TEST_F(ConsoleTest, FitRuleMovesATextThatDoesNotFitToTheNextRow) {
  // Six columns remain from 75 to 80, too few for ten characters, so the text moves as a whole and
  // row 5 stays blank.
  s.SetCursor(5, 75);
  s.PrintText("0123456789");
  EXPECT_EQ(RowText(5), Text(80, ' '));
  EXPECT_EQ(RowText(6).substr(0, 10), "0123456789");
  EXPECT_EQ(d.cursor.row, 6);
  EXPECT_EQ(d.cursor.column, 11);

  // A text that exactly fits stays; from column 1 a long text simply wraps.
  s.SetCursor(8, 75);
  s.PrintText("012345");
  EXPECT_EQ(RowText(8).substr(74), "012345");
  EXPECT_EQ(d.cursor.column, 81);
  s.SetCursor(10, 1);
  // Moving down would not help a text longer than a row, so 80 characters fill row 10 and the
  // other 5 continue on row 11.
  s.PrintText(Text(85, 'y'));
  EXPECT_EQ(RowText(10), Text(80, 'y'));
  EXPECT_EQ(RowText(11).substr(0, 6), "yyyyy ");
}

TEST_F(ConsoleTest, DeferredWrapHappensOnlyWhenAnotherCharacterIsWritten) {
  s.SetCursor(3, 1);
  s.PrintText(Text(80, 'a'));
  EXPECT_EQ(d.cursor.row, 3);
  EXPECT_EQ(d.cursor.column, 81);
  // The pending wrap is carried out before the character is stored, so "b" lands in column 1 of
  // row 4 and the cursor ends in column 2.
  s.PrintText("b");
  EXPECT_EQ(d.At(4, 1).code, 'b');
  EXPECT_EQ(d.cursor.row, 4);
  EXPECT_EQ(d.cursor.column, 2);
  // A newline after a full row moves one row only.
  s.SetCursor(6, 1);
  // The pending wrap and the line end count as one move, giving row 7. Carried out separately they
  // would leave row 7 blank and end on row 8.
  s.PrintText(Text(80, 'c'), true);
  EXPECT_EQ(d.cursor.row, 7);
  EXPECT_EQ(d.cursor.column, 1);
}

TEST_F(ConsoleTest, CodeThirteenIsALineEndAndOtherCodesAreGlyphs) {
  s.SetCursor(2, 5);
  // Code 13 takes up no cell, so "c" starts row 3. Codes 26 and 27, control characters in ASCII,
  // are stored in cells like the block 219.
  s.PrintText(Text("ab\rc") + static_cast<char>(26) + static_cast<char>(27) + static_cast<char>(219));
  EXPECT_EQ(d.At(2, 5).code, 'a');
  EXPECT_EQ(d.At(2, 6).code, 'b');
  EXPECT_EQ(d.At(3, 1).code, 'c');
  EXPECT_EQ(d.At(3, 2).code, 26);
  EXPECT_EQ(d.At(3, 3).code, 27);
  EXPECT_EQ(d.At(3, 4).code, 219);
}

TEST_F(ConsoleTest, SetCursorRanges) {
  struct Case {
    // An error of 0 means the call succeeds. The refused positions lie just outside rows 1 to 25
    // and columns 1 to 80.
    int row, column, error;
  } cases[] = {{0, 1, 5}, {26, 1, 5}, {1, 0, 5}, {1, 81, 5}, {25, 80, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    // A known position before each call shows that a refused one moves neither coordinate, even
    // when the other argument was valid.
    s.SetCursor(10, 10);
    EXPECT_EQ(RaisedErrorCode([&] { s.SetCursor(c.row, c.column); }), c.error);
    if (c.error) {
      EXPECT_EQ(d.cursor.row, 10);
      EXPECT_EQ(d.cursor.column, 10);
    }
  }
  s.SetCursor(7, 9);
  // A row of nullopt keeps the current row, so only the column changes.
  s.SetCursor(std::nullopt, 20);
  EXPECT_EQ(d.cursor.row, 7);
  EXPECT_EQ(d.cursor.column, 20);
}

TEST_F(ConsoleTest, ColoursGiveTheAttributeWithTheBackgroundModuloEight) {
  struct Case {
    int foreground, background, attribute;
  } cases[] = {{15, 12, 79}, {0, 8, 0}, {15, 3, 63}, {0, 7, 0x70}, {7, 0, 7}, {20, 1, 128 + 16 + 4}};
  for (const Case& c : cases) {
    s.SetColours(c.foreground, c.background);
    s.SetCursor(1, 1);
    s.PrintText("x");
    EXPECT_EQ(d.At(1, 1).attribute, c.attribute) << c.foreground << " on " << c.background;
  }
  // The highest colours accepted are foreground 31 and background 15, so 32 and 16 are the first
  // ones refused.
  EXPECT_EQ(RaisedErrorCode([&] { s.SetColours(32, 0); }), 5);
  EXPECT_EQ(RaisedErrorCode([&] { s.SetColours(0, 16); }), 5);
  EXPECT_EQ(RaisedErrorCode([&] { s.SetForeground(-1); }), 5);
}

TEST_F(ConsoleTest, GraphicsModeTakesAForegroundOnly) {
  s.SetScreenMode(12);
  s.SetTextGeometry(80, 60);
  EXPECT_EQ(RaisedErrorCode([&] { s.SetColours(7, 0); }), 5);
  // The foreground range is narrower here than in text mode: 16 is refused because there are only
  // 16 palette entries and no blink bit.
  EXPECT_EQ(RaisedErrorCode([&] { s.SetForeground(7); }), 0);
  EXPECT_EQ(RaisedErrorCode([&] { s.SetForeground(16); }), 5);
  // Console text repaints its whole 8 by 8 cell over the canvas.
  s.FillRectangle(0, 0, 639, 479, 4);
  s.SetCursor(60, 1);
  s.PrintText(Text(1, static_cast<char>(219)));
  // Row 60 covers y 472 to 479 and column 1 covers x 0 to 7. The block glyph sets every pixel of
  // that cell to the foreground 7.
  for (int y = 472; y < 480; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(d.canvas.Pixel(x, y), 7);
  // The space goes to column 2, x 8 to 15, and paints it in colour 0. Colour 4 is still there from
  // x 16 on, so nothing beyond the cell is touched.
  s.PrintText(" ");
  EXPECT_EQ(d.canvas.Pixel(12, 475), 0);
  EXPECT_EQ(d.canvas.Pixel(16, 475), 4);
  // Each print of text leaves one record with its starting position and colour, besides the pixels
  // it paints.
  ASSERT_EQ(d.drawnTexts.size(), 2u);
  EXPECT_EQ(d.drawnTexts[0].row, 60);
  EXPECT_EQ(d.drawnTexts[0].column, 1);
  EXPECT_EQ(d.drawnTexts[0].foreground, 7);
}

TEST_F(ConsoleTest, ModeSwitchClearsAndRefusesUnknownGeometry) {
  s.SetCursor(5, 5);
  s.PrintText("x");
  // Selecting the mode already in force still clears the screen and homes the cursor.
  s.SetScreenMode(0, 0);
  EXPECT_EQ(d.At(5, 5).code, ' ');
  EXPECT_EQ(d.cursor.row, 1);
  EXPECT_EQ(d.cursor.column, 1);
  // The geometry must suit the mode: 60 rows are refused in mode 0, and 50 rows in mode 12.
  EXPECT_EQ(RaisedErrorCode([&] { s.SetTextGeometry(80, 60); }), 5);
  EXPECT_EQ(RaisedErrorCode([&] { s.SetScreenMode(13); }), 5);
  s.SetScreenMode(12);
  EXPECT_EQ(RaisedErrorCode([&] { s.SetTextGeometry(80, 50); }), 5);
  EXPECT_EQ(RaisedErrorCode([&] { s.SetTextGeometry(80, 60); }), 0);
  EXPECT_EQ(d.rows, 60);
  // There is no expectation here because the call itself is the check. A row beyond the grid would
  // raise an error and fail the test.
  s.SetCursor(59, 1);  // the 60-row grid accepts its rows
}

TEST_F(ConsoleTest, ColoursOutlastAModeSwitch) {
  s.SetColours(14, 1);
  s.SetScreenMode(0, 0);
  s.PrintText("x");
  // Foreground 14 on background 1 gives 14 + 16 = 0x1E, without colours being set again after the
  // switch.
  EXPECT_EQ(d.At(1, 1).attribute, 0x1E);
  s.SetScreenMode(12);
  s.SetTextGeometry(80, 60);
  s.PrintText(Text(1, static_cast<char>(219)));
  EXPECT_EQ(d.canvas.Pixel(3, 3), 14);
  ASSERT_EQ(d.drawnTexts.size(), 1u);
  EXPECT_EQ(d.drawnTexts[0].foreground, 14);
  s.SetForeground(2);
  s.SetScreenMode(0, 0);
  s.PrintText("y");
  // SetForeground replaced only the 14, so the attribute is 2 + 16 * 1 = 0x12.
  EXPECT_EQ(d.At(1, 1).attribute, 0x12);  // the background set in mode 0 is still there
}

TEST_F(ConsoleTest, GraphicsModeScrollsThePixelsOfAllButTheLastRow) {
  s.SetScreenMode(12);
  s.SetTextGeometry(80, 60);
  const Text block(1, static_cast<char>(219));
  s.SetForeground(9);
  s.SetCursor(59, 1);
  s.PrintText(block);
  s.SetCursor(60, 2);
  s.PrintText(block);
  // The cursor goes back to row 59 because a line end there is what scrolls: row 60 is kept, so
  // there is no free row below.
  s.SetCursor(59, 80);
  s.PrintText("", true);
  EXPECT_EQ(d.cursor.row, 59);
  // Row r covers y (r - 1) * 8 to r * 8 - 1. The three checks read y 459 in row 58, y 467 in row
  // 59 and y 475 in row 60.
  EXPECT_EQ(d.canvas.Pixel(3, 58 * 8 - 5), 9);   // row 59 moved up into row 58
  EXPECT_EQ(d.canvas.Pixel(3, 58 * 8 + 3), 0);   // row 59 freed in colour 0
  EXPECT_EQ(d.canvas.Pixel(11, 59 * 8 + 3), 9);  // row 60 stays
}

TEST_F(ConsoleTest, GraphicsModeClearScreenClearsTheViewportOnceOneIsSet) {
  s.SetScreenMode(12);
  s.FillRectangle(0, 0, 639, 479, 6);
  s.ClearScreen();
  EXPECT_EQ(d.canvas.Pixel(0, 0), 0);
  EXPECT_EQ(d.canvas.Pixel(639, 479), 0);
  s.FillRectangle(0, 0, 639, 479, 6);
  s.SetViewport(100, 100, 199, 149, -1, -1);
  // This fill is clipped to the viewport. The 6 expected outside it comes from the full fill made
  // before the viewport was set.
  s.FillRectangle(0, 0, 639, 479, 6);
  s.ClearScreen();
  EXPECT_EQ(d.canvas.Pixel(100, 100), 0);
  EXPECT_EQ(d.canvas.Pixel(199, 149), 0);
  EXPECT_EQ(d.canvas.Pixel(99, 100), 6);
  EXPECT_EQ(d.canvas.Pixel(200, 149), 6);
}

TEST_F(ConsoleTest, GraphicsModeTextIsNotClippedByTheViewport) {
  s.SetScreenMode(12);
  s.SetTextGeometry(80, 60);
  s.SetViewport(72, 24, 570, 424, 0, 15);
  s.SetForeground(11);
  s.SetCursor(60, 80);
  s.PrintText(Text(1, static_cast<char>(219)));
  // Row 60, column 80 is the cell from (632, 472) to (639, 479), wholly outside a viewport that
  // ends at (570, 424). Its opposite corners are checked.
  EXPECT_EQ(d.canvas.Pixel(632, 472), 11);
  EXPECT_EQ(d.canvas.Pixel(639, 479), 11);
}

TEST_F(ConsoleTest, ModeSwitchResetsPaletteViewportGeometryAndCursor) {
  s.SetScreenMode(12);
  s.SetTextGeometry(80, 60);
  s.SetPalette(15, 1, 2, 3);
  s.SetViewport(10, 10, 20, 20, -1, -1);
  s.SetCursor(40, 40);
  s.FillRectangle(0, 0, 639, 479, 4);
  // The same mode is selected again, so the resets below come from the call itself and not from a
  // change of mode.
  s.SetScreenMode(12);
  EXPECT_EQ(d.canvas.CurrentPalette(), StandardPalette());
  EXPECT_EQ(d.canvas.Pixel(300, 300), 0);
  EXPECT_EQ(d.cursor.row, 1);
  EXPECT_EQ(d.cursor.column, 1);
  // The 60-row grid does not survive the switch. Mode 12 starts with 30 rows, so SetTextGeometry
  // has to be called again after each switch.
  EXPECT_EQ(d.rows, 30);
  s.FillRectangle(0, 0, 639, 479, 4);  // the whole screen is the viewport again
  EXPECT_EQ(d.canvas.Pixel(0, 0), 4);
  EXPECT_EQ(d.canvas.Pixel(639, 479), 4);
}

TEST_F(ConsoleTest, NoVgaRefusesGraphicsAndLeavesTheDisplay) {
  host.vga = false;
  s.SetColours(7, 3);
  s.SetCursor(4, 4);
  s.PrintText("kept");
  // The refusal comes before anything is changed, so the mode, the text and the colours all
  // remain.
  EXPECT_EQ(RaisedErrorCode([&] { s.SetScreenMode(12); }), 5);
  EXPECT_EQ(d.mode, 0);
  EXPECT_EQ(d.At(4, 4).code, 'k');
  s.ClearScreen();
  // Background 3 and foreground 7 give 7 + 16 * 3 = 0x37 in the far corner.
  EXPECT_EQ(d.At(25, 80).attribute, 0x37);  // cleared in the colours in force
}

TEST_F(ConsoleTest, PrintIntegerAndSingleAddATrailingSpace) {
  s.SetCursor(1, 1);
  s.PrintInteger(500);
  s.PrintSingle(-0.5f);
  // 500 takes five cells: a space in the sign's place, three digits and the trailing space. -.5
  // has no leading zero and takes four, which puts the cursor in column 10.
  EXPECT_EQ(RowText(1).substr(0, 10), " 500 -.5  ");
  EXPECT_EQ(d.cursor.column, 10);
}

TEST_F(ConsoleTest, KeyReads) {
  machine.keyboard().PushExtended(72);
  machine.keyboard().PushCharacter('a');
  // The waiting read reduces an extended key to a single zero character. If the scan code 72
  // stayed queued, the next read would return it instead of "a".
  EXPECT_EQ(s.ReadKeyWait(), Text(1, '\0'));  // the scan code is dropped
  EXPECT_EQ(s.ReadKeyWait(), "a");
  // With no key queued, polling returns an empty text at once, while the waiting read at the end
  // of this test throws NoMoreKeys.
  EXPECT_EQ(s.PollKey(), "");
  for (std::uint8_t scan : {std::uint8_t{72}, std::uint8_t{80}, std::uint8_t{75}, std::uint8_t{77}}) {
    machine.keyboard().PushExtended(scan);
    // Polling keeps both parts of an extended key, a zero character followed by the scan code, so
    // callers can tell these keys apart.
    EXPECT_EQ(s.PollKey(), Text(1, '\0') + static_cast<char>(scan));
  }
  EXPECT_THROW(s.ReadKeyWait(), NoMoreKeys);
}

TEST_F(ConsoleTest, PauseLeavesTheKeyForTheNextRead) {
  machine.keyboard().PushCharacter('k');
  // The pause is passed to the host with its length, and the key queued beforehand is not
  // consumed.
  s.Pause(5);
  ASSERT_EQ(host.pauses.size(), 1u);
  EXPECT_EQ(host.pauses[0], 5);
  EXPECT_EQ(s.ReadKeyWait(), "k");
}

TEST_F(ConsoleTest, HideCursorKeepsItsPosition) {
  s.SetCursor(9, 9);
  s.HideCursor();
  // Only the visible flag changes, so printing can go on from the same place while the cursor is
  // hidden.
  EXPECT_FALSE(d.cursor.visible);
  EXPECT_EQ(d.cursor.row, 9);
  EXPECT_EQ(d.cursor.column, 9);
}

}  // namespace
}  // namespace kov::tests
