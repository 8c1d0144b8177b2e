/*
 * Writes cells straight into the display's text grid and draws bitmap-font glyphs on its canvas,
 * bypassing the console. The graphics colours and font height persist between calls, so they must
 * be set before the KitGraphicsText call they are meant for. The text-screen calls ignore that
 * state and take an attribute as argument. Touch marks the changes a host has to show.
 */
#include "screen/Kit.h"

#include <algorithm>
#include <cstdint>

#include "screen/fonts/Fonts.h"

namespace kov {

// Each colour is cut to four bits, so the result fits a byte: foreground 14 on background 1 gives
// 1 * 16 + 14 = 30.
int Kit::KitMakeAttribute(int foreground, int background) const { return (background & 15) * 16 + (foreground & 15); }

void Kit::KitBlinkControl(int flag) {
  display_.blinkEnabled = flag != 0;
  display_.Touch();
}

// Opposite corners may come in either order. A rectangle wholly off the grid leaves the first row
// or column beyond the last, so the loops write nothing.
void Kit::KitFillArea(int top, int left, int bottom, int right, int attribute, int code) {
  // Only the part of the rectangle that lies on the grid is written.
  int firstRow = std::max(std::min(top, bottom), 1);
  int lastRow = std::min(std::max(top, bottom), display_.rows);
  int firstColumn = std::max(std::min(left, right), 1);
  int lastColumn = std::min(std::max(left, right), Display::kColumns);
  const Cell cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(attribute)};
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) display_.At(row, column) = cell;
  }
  display_.Touch();
}

void Kit::KitFastPrint(const Text& text, int row, int column, int attribute) {
  // The cells are written as display memory lies: one row after the other, so a text running
  // past column 80 goes on at column 1 of the next row, and stops after the last row.
  const long long cellCount = static_cast<long long>(display_.rows) * Display::kColumns;
  long long index = (static_cast<long long>(row) - 1) * Display::kColumns + (column - 1);
  for (std::size_t i = 0; i < text.size(); ++i, ++index) {
    if (index >= cellCount) break;
    // A text that begins before the first cell loses only the characters that fall there.
    if (index < 0) continue;
    Cell& cell = display_.cells[static_cast<std::size_t>(index)];
    cell.code = CodeAt(text, i);
    cell.attribute = static_cast<std::uint8_t>(attribute);
  }
  display_.Touch();
}

void Kit::KitGraphicsColour(int attribute) {
  // Undoes KitMakeAttribute: 30 gives foreground 14 and background 1.
  const int byte = attribute & 0xFF;
  foreground_ = byte % 16;
  background_ = byte / 16;
}

void Kit::KitGraphicsText(const SharedText& shared, int x, int y, int mode) {
  // Modes other than opaque and transparent are not part of the kit: nothing is drawn or logged.
  if (mode != 1 && mode != 2) return;

  // Logged before any clipping, so even a text wholly off the canvas is recorded.
  display_.drawnTexts.push_back(DrawnText{.kind = DrawnText::Kind::kKit,
                                          .x = x,
                                          .y = y,
                                          .foreground = foreground_,
                                          .background = background_,
                                          .mode = mode,
                                          .fontHeight = fontHeight_,
                                          .text = shared});
  display_.Touch();
  const Text& text = shared.text();
  if (x > Canvas::kWidth || y > Canvas::kHeight) return;

  // Only whole cells up to the right edge count: 30 pixels leave room for 30 / 8 = 3 characters.
  const auto fits = static_cast<std::size_t>((Canvas::kWidth - static_cast<long long>(x)) / 8);
  const std::size_t count = std::min(text.size(), fits);
  const BitmapFont& font = Font(fontHeight_ == 8 ? FontSize::k8x8 : FontSize::k8x14);
  const bool opaque = mode == 1;
  const auto fg = static_cast<std::uint8_t>(foreground_);
  const auto bg = static_cast<std::uint8_t>(background_);
  Canvas& canvas = display_.canvas;

  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* glyph = font.Glyph(CodeAt(text, i));
    const long long left = x + static_cast<long long>(i) * 8;
    if (left + 8 <= 0) continue;
    for (int r = 0; r < font.height; ++r) {
      for (int c = 0; c < 8; ++c) {
        // The highest bit of a glyph row is its leftmost pixel.
        const bool set = (glyph[r] & (0x80 >> c)) != 0;
        if (set) {
          canvas.PutPixel(static_cast<int>(left) + c, y + r, fg);
        } else if (opaque) {
          canvas.PutPixel(static_cast<int>(left) + c, y + r, bg);
        }
      }
    }
  }
}

}  // namespace kov
