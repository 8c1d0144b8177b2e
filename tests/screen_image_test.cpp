#include "host/ScreenImage.h"

#include <gtest/gtest.h>

#include <memory>

#include "screen/fonts/Fonts.h"

namespace kov {
namespace {

constexpr std::uint8_t kBlock = 219;  // every pixel of the glyph set
constexpr std::uint8_t kSpace = 32;   // no pixel set

class ScreenImageTest : public ::testing::Test {
 protected:
  void SetCell(int row, int column, std::uint8_t code, std::uint8_t attribute) {
    display().At(row, column) = Cell{code, attribute};
  }
  // Pixel `dot` (0..8) of pixel line `line` (0..15) of a text cell.
  static int Dot(const IndexedImage& image, int row, int column, int line, int dot) {
    return image.pixels[((row - 1) * 16 + line) * image.width + (column - 1) * 9 + dot];
  }
  // The colour of pixel line `line` of a text cell, all 9 dots, when the line is uniform, else -1.
  static int CellLine(const IndexedImage& image, int row, int column, int line) {
    const std::uint8_t* p = &image.pixels[((row - 1) * 16 + line) * image.width + (column - 1) * 9];
    for (int x = 1; x < 9; ++x) {
      if (p[x] != p[0]) return -1;
    }
    return p[0];
  }
  static int CellColour(const IndexedImage& image, int row, int column) {
    int colour = CellLine(image, row, column, 0);
    for (int line = 1; line < 16; ++line) {
      if (CellLine(image, row, column, line) != colour) return -1;
    }
    return colour;
  }
  Display& display() { return *display_; }

  std::unique_ptr<Display> display_ = std::make_unique<Display>();
};

TEST_F(ScreenImageTest, GraphicsModeIsTheCanvasWithItsPalette) {
  display().mode = 12;
  display().rows = 60;
  display().canvas.DrawLine(0, 0, 639, 479, 15);
  display().canvas.PutPixel(639, 0, 4);
  display().canvas.SetPalette(15, 1, 2, 3);

  IndexedImage image = RenderScreen(display());
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  EXPECT_EQ(image.pixels[0], 15);
  EXPECT_EQ(image.pixels[639], 4);
  EXPECT_EQ(image.pixels[479 * 640 + 639], 15);
  EXPECT_EQ(image.pixels[479 * 640], 0);
  // Pixels drawn in 15 show the new colour at once: they keep the number, the palette changes.
  EXPECT_EQ(image.palette[15], (Rgb6{1, 2, 3}));
  EXPECT_EQ(image.palette[14], StandardPalette()[14]);
}

TEST_F(ScreenImageTest, TextModeDrawsEachCellInItsAttributeColours) {
  display().blinkEnabled = false;
  SetCell(1, 1, kBlock, 0x1E);
  SetCell(1, 2, kSpace, 0x1E);
  SetCell(25, 80, kSpace, 0x8F);

  IndexedImage image = RenderScreen(display());
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 400);
  ASSERT_EQ(image.pixels.size(), 720u * 400u);
  EXPECT_EQ(CellColour(image, 1, 1), 14);
  EXPECT_EQ(CellColour(image, 1, 2), 1);
  EXPECT_EQ(CellColour(image, 25, 80), 8);
  EXPECT_EQ(CellColour(image, 2, 1), 0);  // a space in light grey on black
  EXPECT_EQ(image.palette, StandardPalette());
}

TEST_F(ScreenImageTest, TheNinthDotRepeatsTheEighthForLineDrawingCodesOnly) {
  display().blinkEnabled = false;
  const BitmapFont& font = Font(FontSize::k8x16);
  struct Case {
    std::uint8_t code;
    bool repeats;
    bool eighthDotUsed;  // the glyph sets dots in its eighth column, so the ninth shows the rule
  };
  // The edges of the repeating range, lines and blocks inside it, shades and letters outside.
  const Case cases[] = {{0xBF, false, false}, {0xC0, true, true},   {0xC4, true, true},   {0xC5, true, true},
                        {0xDB, true, true},   {0xDF, true, true},   {0xE0, false, false}, {0xB0, false, true},
                        {0xB2, false, true},  {0xB3, false, false}, {'M', false, false}};
  int column = 1;
  for (const Case& c : cases) SetCell(7, column++, c.code, 0x1E);
  const IndexedImage image = RenderScreen(display());
  column = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << int{c.code});
    int eighthSet = 0;
    for (int line = 0; line < 16; ++line) {
      const bool set = (font.Glyph(c.code)[line] & 0x01) != 0;
      eighthSet += set ? 1 : 0;
      ASSERT_EQ(Dot(image, 7, column, line, 7), set ? 14 : 1) << line;
      EXPECT_EQ(Dot(image, 7, column, line, 8), c.repeats && set ? 14 : 1) << line;
    }
    EXPECT_EQ(eighthSet > 0, c.eighthDotUsed);
    ++column;
  }
  // A block's ninth dot joins it to the next cell's block: a horizontal run with no gap.
  SetCell(8, 1, 0xDB, 0x0E);
  SetCell(8, 2, 0xDB, 0x0E);
  const IndexedImage blocks = RenderScreen(display());
  for (int x = 0; x < 18; ++x) EXPECT_EQ(blocks.pixels[(7 * 16 + 5) * 720 + x], 14) << x;
}

TEST_F(ScreenImageTest, BitSevenIsBrightBackgroundOrBlinkAsTheDisplaySays) {
  SetCell(3, 3, kSpace, 0xC0);  // bit 7 with background 4
  SetCell(3, 4, kBlock, 0x8E);  // bit 7 with a glyph
  SetCell(3, 5, kBlock, 0x0E);  // no bit 7

  struct Case {
    bool blinkEnabled, blinkVisible;
    int background, blockCell;
  };
  const Case cases[] = {{false, true, 12, 14}, {false, false, 12, 14}, {true, true, 4, 14}, {true, false, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.blinkEnabled << c.blinkVisible);
    display().blinkEnabled = c.blinkEnabled;
    IndexedImage image = RenderScreen(display(), RenderOptions{.blinkVisible = c.blinkVisible});
    EXPECT_EQ(CellColour(image, 3, 3), c.background);
    EXPECT_EQ(CellColour(image, 3, 4), c.blockCell);
    EXPECT_EQ(CellColour(image, 3, 5), 14);
  }
}

TEST_F(ScreenImageTest, CursorIsAnUnderlineOrTheLowerHalfInTheCellForeground) {
  SetCell(3, 5, kSpace, 0x1E);
  display().cursor = {3, 5, true, false};
  const RenderOptions shown{.cursorVisible = true};

  IndexedImage underline = RenderScreen(display(), shown);
  for (int line = 0; line < 16; ++line) {
    EXPECT_EQ(CellLine(underline, 3, 5, line), line >= 14 ? 14 : 1) << line;
  }
  display().cursor.insertShape = true;
  IndexedImage block = RenderScreen(display(), shown);
  for (int line = 0; line < 16; ++line) {
    EXPECT_EQ(CellLine(block, 3, 5, line), line >= 8 ? 14 : 1) << line;
  }
}

TEST_F(ScreenImageTest, CursorIsLeftOutWhenHiddenOrPastTheRow) {
  SetCell(3, 5, kSpace, 0x1E);
  display().cursor = {3, 5, true, false};
  EXPECT_EQ(CellColour(RenderScreen(display(), RenderOptions{.cursorVisible = false}), 3, 5), 1);

  display().cursor.visible = false;
  EXPECT_EQ(CellColour(RenderScreen(display(), RenderOptions{.cursorVisible = true}), 3, 5), 1);

  const IndexedImage plain = RenderScreen(display());
  display().cursor = {3, 81, true, false};
  EXPECT_EQ(RenderScreen(display(), RenderOptions{.cursorVisible = true}).pixels, plain.pixels);
}

}  // namespace
}  // namespace kov
