/*
 * Turns a display into an image of one colour number per pixel. Graphics mode copies the canvas
 * and its current palette; any other mode is drawn cell by cell from character codes, attributes
 * and the font, with the standard palette. The cursor is painted last, over the finished cells.
 * Blink phase and cursor visibility come from the caller's options, so nothing is kept between
 * calls.
 */
#include "host/ScreenImage.h"

#include <algorithm>

#include "screen/fonts/Fonts.h"

namespace kov {

namespace {

constexpr int kCellWidth = kTextCellWidth;
constexpr int kCellHeight = kTextCellHeight;
constexpr int kGlyphWidth = 8;

// VGA repeats the eighth dot into the ninth for the line-drawing codes, so that their lines join
// across cells; every other character has background there.
bool RepeatsEighthDot(std::uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

IndexedImage RenderGraphics(const Display& display) {
  IndexedImage image;
  image.width = Canvas::kWidth;
  image.height = Canvas::kHeight;
  const std::uint8_t* pixels = display.canvas.Pixels();
  image.pixels.assign(pixels, pixels + Canvas::kWidth * Canvas::kHeight);
  image.palette = display.canvas.CurrentPalette();
  return image;
}

IndexedImage RenderText(const Display& display, const RenderOptions& options) {
  IndexedImage image;
  image.width = kTextImageWidth;
  image.height = kTextImageHeight;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  image.palette = StandardPalette();
  const BitmapFont& font = Font(FontSize::k8x16);

  // The first pixel of pixel line `line` (0..15) of the cell at (row, column).
  auto cellLine = [&](int row, int column, int line) {
    return image.pixels.data() + static_cast<std::size_t>((row - 1) * kCellHeight + line) * image.width +
           (column - 1) * kCellWidth;
  };

  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= Display::kColumns; ++column) {
      const Cell& cell = display.At(row, column);
      const std::uint8_t foreground = cell.attribute & 0x0F;
      std::uint8_t background = cell.attribute >> 4;
      bool glyphShown = true;
      if (display.blinkEnabled) {
        // While blinking is on, bit 7 is the blink flag and not part of the colour: attribute 0x9F
        // gives background 1 instead of 9.
        background &= 0x07;
        if ((cell.attribute & 0x80) != 0 && !options.blinkVisible) glyphShown = false;
      }
      const std::uint8_t* glyph = font.Glyph(cell.code);
      const bool repeat = RepeatsEighthDot(cell.code);
      for (int line = 0; line < kCellHeight; ++line) {
        std::uint8_t* out = cellLine(row, column, line);
        // In the hidden phase the cell is still painted, all in its background.
        const std::uint8_t bits = glyphShown ? glyph[line] : 0;
        for (int c = 0; c < kGlyphWidth; ++c) {
          out[c] = (bits & (0x80 >> c)) != 0 ? foreground : background;
        }
        out[kGlyphWidth] = repeat && (bits & 0x01) != 0 ? foreground : background;
      }
    }
  }

  const CursorState& cursor = display.cursor;
  // cellLine checks no bounds, so a cursor outside the screen has to be dropped before it is used.
  if (options.cursorVisible && cursor.visible && cursor.row >= 1 && cursor.row <= kTextRows && cursor.column >= 1 &&
      cursor.column <= Display::kColumns) {
    const std::uint8_t colour = display.At(cursor.row, cursor.column).attribute & 0x0F;
    const int firstLine = cursor.insertShape ? kCellHeight / 2 : kCellHeight - 2;
    for (int line = firstLine; line < kCellHeight; ++line) {
      std::uint8_t* out = cellLine(cursor.row, cursor.column, line);
      std::fill(out, out + kCellWidth, colour);
    }
  }
  return image;
}

}  // namespace

IndexedImage RenderScreen(const Display& display, const RenderOptions& options) {
  if (display.mode == kGraphicsMode) return RenderGraphics(display);
  return RenderText(display, options);
}

}  // namespace kov
