#include "host/ScreenImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace kov {
namespace {

constexpr std::uint8_t kBlock = 219;  // every pixel of the glyph set
constexpr std::uint8_t kSpace = 32;   // no pixel set

class ScreenImageTest : public ::testing::Test {
 protected:
  void SetCell(int row, int column, std::uint8_t code, std::uint8_t attribute) {
    display().At(row, column) = Cell{code, attribute};
  }
  // The colour of pixel line `line` of a text cell when the line is uniform, else -1.
  static int CellLine(const IndexedImage& image, int row, int column, int line) {
    const std::uint8_t* p = &image.pixels[((row - 1) * 16 + line) * image.width + (column - 1) * 8];
    for (int x = 1; x < 8; ++x) {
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
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  ASSERT_EQ(image.pixels.size(), 640u * 400u);
  EXPECT_EQ(CellColour(image, 1, 1), 14);
  EXPECT_EQ(CellColour(image, 1, 2), 1);
  EXPECT_EQ(CellColour(image, 25, 80), 8);
  EXPECT_EQ(CellColour(image, 2, 1), 0);  // a space in light grey on black
  EXPECT_EQ(image.palette, StandardPalette());
}

TEST_F(ScreenImageTest, BitSevenIsBrightBackgroundOrBlinkAsTheDisplaySays) {
  SetCell(3, 3, kSpace, 0xC0);   // bit 7 with background 4
  SetCell(3, 4, kBlock, 0x8E);   // bit 7 with a glyph
  SetCell(3, 5, kBlock, 0x0E);   // no bit 7

  struct Case { bool blinkEnabled, blinkVisible; int background, blockCell; };
  const Case cases[] = {
      {false, true, 12, 14}, {false, false, 12, 14}, {true, true, 4, 14}, {true, false, 4, 0}};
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
