/*
 * Checks a Kit's drawing on one Display: fills and fast prints go to the character grid, graphics
 * text goes to the pixel canvas and to a log of drawn texts. The tests call the Kit and then read
 * cells, pixels or log entries straight from the Display it was built on. Colour and font are
 * state: a call that sets them governs the graphics texts that follow, so it has to come first.
 */
#include "screen/Kit.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace kov {
namespace {

constexpr char kBlock = static_cast<char>(219);  // every pixel of the glyph set

class KitTest : public ::testing::Test {
 protected:
  // Cells of the grid as "code:attribute" for compact comparisons.
  std::string CellAt(int row, int column) const {
    const Cell& cell = display().At(row, column);
    return std::to_string(cell.code) + ":" + std::to_string(cell.attribute);
  }
  int PixelAt(int x, int y) const { return display().canvas.Pixel(x, y); }
  // Colours found in the pixel rectangle; a single value when it is uniform, -1 otherwise.
  int UniformColour(int x1, int y1, int x2, int y2) const {
    // The first corner sets the colour to match, and both corners belong to the rectangle: an 8 by
    // 14 cell at (16, 20) is checked as 16..23 by 20..33.
    int colour = PixelAt(x1, y1);
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (PixelAt(x, y) != colour) return -1;
      }
    }
    return colour;
  }
  // Const, yet it hands out a modifiable Display, because a const unique_ptr does not make its
  // target const. Tests use this to preset the cursor, canvas and viewport.
  Display& display() const { return *display_; }

  // Must stay declared before kit_: members are built in declaration order, and kit_ is
  // initialised from *display_.
  std::unique_ptr<Display> display_ = std::make_unique<Display>();
  Kit kit_{*display_};
};

TEST_F(KitTest, MakeAttributeIsBackgroundTimesSixteenPlusForegroundEachModulo16) {
  struct Case {
    int foreground, background, attribute;
  };
  // Values above 15 wrap separately: for {17, 18}, 18 % 16 * 16 + 17 % 16 = 33, so an oversized
  // foreground does not spill into the background.
  const Case cases[] = {{8, 8, 136}, {15, 3, 63}, {0, 7, 112}, {15, 15, 255}, {17, 18, 33}, {16, 0, 0}, {14, 1, 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(kit_.KitMakeAttribute(c.foreground, c.background), c.attribute) << c.foreground << " on " << c.background;
  }
}

TEST_F(KitTest, BlinkControlSelectsBlinkOrBrightBackgrounds) {
  const auto generation = display().generation;
  kit_.KitBlinkControl(0);
  EXPECT_FALSE(display().blinkEnabled);
  EXPECT_GT(display().generation, generation);
  kit_.KitBlinkControl(1);
  EXPECT_TRUE(display().blinkEnabled);
  // Switched off first, so that the check after -1 shows a real change: a nonzero value other than
  // 1 also turns blinking on.
  kit_.KitBlinkControl(0);
  kit_.KitBlinkControl(-1);
  EXPECT_TRUE(display().blinkEnabled);
}

TEST_F(KitTest, FillAreaCoversTheRectangleWithItsBordersInEitherCornerOrder) {
  // Pairs are row, then column. All four choices of opposite corners name rows 3 to 5 and columns
  // 2 to 10.
  const std::pair<int, int> corners[][2] = {{{3, 2}, {5, 10}}, {{5, 10}, {3, 2}}, {{3, 10}, {5, 2}}, {{5, 2}, {3, 10}}};
  for (const auto& corner : corners) {
    // Assigned in place rather than replaced by a new object, so kit_ still draws on the Display
    // being read.
    display() = Display();
    const auto generation = display().generation;
    kit_.KitFillArea(corner[0].first, corner[0].second, corner[1].first, corner[1].second, 0x8F, 219);
    EXPECT_GT(display().generation, generation);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool inside = row >= 3 && row <= 5 && column >= 2 && column <= 10;
        ASSERT_EQ(CellAt(row, column), inside ? "219:143" : "32:7") << row << "," << column;
      }
    }
  }
}

TEST_F(KitTest, FillAreaSkipsCellsOffTheGrid) {
  // Of rows 24..30 and columns 79..90, only 24..25 and 79..80 are on the grid.
  kit_.KitFillArea(24, 79, 30, 90, 0x70, 65);
  EXPECT_EQ(CellAt(24, 79), "65:112");
  EXPECT_EQ(CellAt(25, 80), "65:112");
  EXPECT_EQ(CellAt(24, 78), "32:7");
  // Row 26 is not part of a 25-row screen even though the cell store holds 60 rows.
  EXPECT_EQ(display().cells[25 * 80 + 78].code, 32);

  kit_.KitFillArea(0, 0, 1, 1, 0x70, 66);
  EXPECT_EQ(CellAt(1, 1), "66:112");
  EXPECT_EQ(CellAt(1, 2), "32:7");
}

TEST_F(KitTest, FastPrintRunsOnIntoTheNextRowAndLeavesTheCursorAlone) {
  display().cursor = {7, 12, true, false};
  // A, B and C take columns 78 to 80; D and E go on at columns 1 and 2 of row 3.
  kit_.KitFastPrint("ABCDE", 2, 78, 0x1E);
  EXPECT_EQ(CellAt(2, 77), "32:7");
  EXPECT_EQ(CellAt(2, 78), "65:30");
  EXPECT_EQ(CellAt(2, 80), "67:30");
  EXPECT_EQ(CellAt(3, 1), "68:30");
  EXPECT_EQ(CellAt(3, 2), "69:30");
  EXPECT_EQ(CellAt(3, 3), "32:7");
  EXPECT_EQ(display().cursor.row, 7);
  EXPECT_EQ(display().cursor.column, 12);
  EXPECT_TRUE(display().cursor.visible);

  // Control codes and codes above 127 are drawn as glyphs, not interpreted.
  kit_.KitFastPrint(std::string("\r\x1a\xdb", 3), 10, 1, 0x4F);
  EXPECT_EQ(CellAt(10, 1), "13:79");
  EXPECT_EQ(CellAt(10, 2), "26:79");
  EXPECT_EQ(CellAt(10, 3), "219:79");
}

TEST_F(KitTest, FastPrintStopsAfterTheLastRow) {
  const auto before = display().cells;
  // X and Y fill the last two cells, which leaves Z without a place.
  kit_.KitFastPrint("XYZ", 25, 79, 0x20);
  EXPECT_EQ(CellAt(25, 79), "88:32");
  EXPECT_EQ(CellAt(25, 80), "89:32");
  // Only the two printed cells may differ from the copy taken earlier. Going through the whole
  // store also catches a Z written just past row 25, at index 2000.
  auto expected = before;
  expected[24 * 80 + 78] = display().At(25, 79);
  expected[24 * 80 + 79] = display().At(25, 80);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(display().cells[i].code, expected[i].code) << i;
  }
}

TEST_F(KitTest, OpaqueTextPaintsWholeCellsTransparentOnlyTheGlyph) {
  // Colour 5 is neither foreground nor background of the text, so untouched pixels can be told
  // from painted ones.
  display().canvas.FillRectangle(0, 0, 639, 479, 5);
  kit_.KitGraphicsColour(0x1E);  // yellow on blue
  kit_.KitFont14();
  kit_.KitGraphicsText(std::string{kBlock, ' ', kBlock}, 16, 20, 1);
  EXPECT_EQ(UniformColour(16, 20, 23, 33), 14);
  EXPECT_EQ(UniformColour(24, 20, 31, 33), 1);
  EXPECT_EQ(UniformColour(32, 20, 39, 33), 14);
  EXPECT_EQ(PixelAt(40, 20), 5);
  EXPECT_EQ(PixelAt(16, 19), 5);
  EXPECT_EQ(PixelAt(16, 34), 5);  // 14 rows high

  kit_.KitFont8();
  // Mode 2 leaves the middle cell, a space, at 5, where mode 1 above painted it with background 1.
  kit_.KitGraphicsText(std::string{kBlock, ' ', kBlock}, 100, 200, 2);
  EXPECT_EQ(UniformColour(100, 200, 107, 207), 14);
  EXPECT_EQ(UniformColour(108, 200, 115, 207), 5);
  EXPECT_EQ(UniformColour(116, 200, 123, 207), 14);
  EXPECT_EQ(PixelAt(100, 208), 5);  // 8 rows high
}

TEST_F(KitTest, GraphicsTextIsNotClippedByTheViewport) {
  // The viewport begins at (72, 24), so the cell drawn at (0, 0) lies wholly outside it.
  display().canvas.SetViewport(72, 24, 570, 424, -1, -1);
  kit_.KitGraphicsColour(0x0F);
  kit_.KitGraphicsText(std::string{kBlock}, 0, 0, 1);
  EXPECT_EQ(UniformColour(0, 0, 7, 13), 15);
}

TEST_F(KitTest, OnlyCharactersStartingLeftOfTheRightEdgeAreDrawn) {
  kit_.KitGraphicsColour(0x0C);
  // (640 - 581) / 8 = 7 of the 9 characters.
  kit_.KitGraphicsText(std::string(9, kBlock), 581, 100, 2);
  EXPECT_EQ(UniformColour(581, 100, 636, 113), 12);
  EXPECT_EQ(UniformColour(637, 100, 639, 113), 0);

  kit_.KitGraphicsText(std::string(3, kBlock), 640, 200, 1);
  kit_.KitGraphicsText(std::string(3, kBlock), 100, 481, 1);
  kit_.KitGraphicsText(std::string(3, kBlock), 700, 300, 1);
  // Starts at row 114 because the text drawn above occupies rows 100 to 113.
  EXPECT_EQ(UniformColour(0, 114, 639, 479), 0);

  // Cells partly off the screen lose only their pixels off the screen.
  kit_.KitGraphicsText(std::string(2, kBlock), -4, 470, 1);
  EXPECT_EQ(UniformColour(0, 470, 11, 479), 12);
  EXPECT_EQ(PixelAt(12, 470), 0);
}

TEST_F(KitTest, GraphicsTextFarOffTheScreenDrawsNothing) {
  kit_.KitGraphicsColour(0x0F);
  // 255 cells are 2040 pixels wide, so from x = -2048 the last pixel is at -9. The smallest int
  // checks that adding up positions does not wrap round onto the screen.
  const std::string text(255, kBlock);
  for (int x : {-32768, std::numeric_limits<int>::min(), -2048}) {
    for (int y : {-32768, std::numeric_limits<int>::min(), 100}) {
      kit_.KitGraphicsText(text, x, y, 1);
    }
  }
  EXPECT_EQ(UniformColour(0, 0, 639, 479), 0);
}

TEST_F(KitTest, EveryGraphicsTextIsLoggedAsPassed) {
  const auto generation = display().generation;
  kit_.KitGraphicsColour(0x1E);
  kit_.KitFont8();
  kit_.KitGraphicsText("abcdefghi", 581, 10, 1);
  kit_.KitGraphicsColour(0x74);
  kit_.KitFont14();
  // Nothing is visible from x = 641, but the call is still logged. The colour and font changes
  // before it must leave the first entry as it was.
  kit_.KitGraphicsText("off", 641, 2, 2);
  EXPECT_GT(display().generation, generation);

  ASSERT_EQ(display().drawnTexts.size(), 2u);
  const DrawnText& first = display().drawnTexts[0];
  EXPECT_EQ(first.kind, DrawnText::Kind::kKit);
  EXPECT_EQ(first.x, 581);
  EXPECT_EQ(first.y, 10);
  EXPECT_EQ(first.foreground, 14);
  EXPECT_EQ(first.background, 1);
  EXPECT_EQ(first.mode, 1);
  EXPECT_EQ(first.fontHeight, 8);
  EXPECT_EQ(first.text, "abcdefghi");
  const DrawnText& second = display().drawnTexts[1];
  EXPECT_EQ(second.x, 641);
  EXPECT_EQ(second.foreground, 4);
  EXPECT_EQ(second.background, 7);
  EXPECT_EQ(second.mode, 2);
  EXPECT_EQ(second.fontHeight, 14);
  EXPECT_EQ(second.text, "off");
}

TEST_F(KitTest, GraphicsTextStartsInThe14RowFont) {
  EXPECT_EQ(kit_.FontHeight(), 14);
  kit_.KitGraphicsColour(0x0F);
  kit_.KitGraphicsText(std::string{kBlock}, 0, 0, 2);
  EXPECT_EQ(UniformColour(0, 0, 7, 13), 15);
  EXPECT_EQ(PixelAt(0, 14), 0);
}

}  // namespace
}  // namespace kov
