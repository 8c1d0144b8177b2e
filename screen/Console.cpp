/*
 * Keeps a grid of character cells and a cursor in step with the display and, in the graphics mode,
 * paints each written character onto the canvas as well. Printed and echoed text both pass through
 * WriteCharacter, which stores the cell, draws it and advances the cursor; LineEnd moves to the
 * next row and calls Scroll near the bottom. Row, column and the pending wrap are held here and
 * reach the display only through SyncCursor, so a change to them has to be followed by that call.
 */
#include "screen/Console.h"

#include <algorithm>
#include <cstring>

#include "screen/RuntimeError.h"
#include "screen/fonts/Fonts.h"

namespace kov {

namespace {

const BitmapFont& FontForCells(int cellHeight) {
  return Font(cellHeight == 8 ? FontSize::k8x8 : cellHeight == 14 ? FontSize::k8x14 : FontSize::k8x16);
}

}  // namespace

// In text modes the background takes bits 4 to 6 and a foreground of 16 or more sets bit 7:
// foreground 30 on background 1 gives 16 + 14 + 128 = 158.
std::uint8_t Console::Attribute() const {
  // A foreground of 16 to 31 kept from the text mode has no blink on the canvas.
  if (display_.mode == kGraphicsMode) return static_cast<std::uint8_t>(foreground_ % 16);
  int attribute = (background_ % 8) * 16 + foreground_ % 16 + (foreground_ >= 16 ? 128 : 0);
  return static_cast<std::uint8_t>(attribute);
}

// Blank cells take their attribute from the display's current mode, so the mode must be set before
// this runs. Canvas pixels are left alone.
void Console::ResetForMode() {
  for (Cell& cell : display_.cells) cell = Cell{32, Attribute()};
  row_ = 1;
  column_ = 1;
  pendingWrap_ = false;
  SyncCursor();
}

void Console::SyncCursor() {
  display_.cursor.row = row_;
  // While a wrap is pending column_ stays at 80, and the display is told 81.
  display_.cursor.column = pendingWrap_ ? 81 : column_;
  display_.Touch();
}

void Console::SetCursor(std::optional<int> row, std::optional<int> column) {
  int newRow = row.value_or(row_);
  int newColumn = column.value_or(column_);
  if (newRow < 1 || newRow > display_.rows || newColumn < 1 || newColumn > Display::kColumns) {
    Raise(kIllegalFunctionCall, "SetCursor");
  }
  PlaceCursor(newRow, newColumn);
}

void Console::PlaceCursor(int row, int column) {
  row_ = row;
  column_ = column;
  pendingWrap_ = false;
  SyncCursor();
}

void Console::HideCursor() {
  display_.cursor.visible = false;
  display_.Touch();
}

void Console::ShowCursor(bool insertShape) {
  display_.cursor.visible = true;
  display_.cursor.insertShape = insertShape;
  display_.Touch();
}

void Console::SetColours(int foreground, int background) {
  if (display_.mode == kGraphicsMode || foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    Raise(kIllegalFunctionCall, "SetColours");
  }
  foreground_ = foreground;
  background_ = background;
}

void Console::SetForeground(int foreground) {
  int highest = display_.mode == kGraphicsMode ? 15 : 31;
  if (foreground < 0 || foreground > highest) Raise(kIllegalFunctionCall, "SetForeground");
  foreground_ = foreground;
}

void Console::PrintText(const Text& text, bool newline) {
  int columnsLeft = pendingWrap_ ? 0 : Display::kColumns - column_ + 1;
  // The fit rule: from column 71 ten characters fit, while eleven start on a new row. At column 1
  // a new row would gain nothing, so longer text simply wraps.
  if ((column_ != 1 || pendingWrap_) && static_cast<int>(text.size()) > columnsLeft) LineEnd();
  // Logged after the fit rule has run, so row and column are where the text really starts.
  if (display_.mode == kGraphicsMode && !text.empty()) {
    DrawnText logged;
    logged.kind = DrawnText::Kind::kConsole;
    logged.row = row_;
    logged.column = column_;
    logged.foreground = Attribute() & 15;
    logged.text = text;
    display_.drawnTexts.push_back(std::move(logged));
  }
  for (unsigned char code : text) {
    if (code == 13) {
      LineEnd();
    } else {
      WriteCharacter(code);
    }
  }
  if (newline) LineEnd();
  SyncCursor();
}

void Console::Echo(const Text& text) {
  for (unsigned char code : text) WriteCharacter(code);
  SyncCursor();
}

void Console::WriteCharacter(std::uint8_t code) {
  if (pendingWrap_) LineEnd();
  display_.At(row_, column_) = Cell{code, Attribute()};
  if (display_.mode == kGraphicsMode) DrawCellPixels(row_, column_);
  // Wrapping waits for the next character, so filling column 80 of the lowest scrolling row does
  // not scroll by itself.
  if (column_ == Display::kColumns) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

void Console::LineEnd() {
  pendingWrap_ = false;
  column_ = 1;
  int last = display_.rows;
  // With 25 rows, a line ended on row 24 or 25 scrolls and leaves the cursor on row 24.
  if (row_ >= last - 1) {
    Scroll();
    row_ = last - 1;
  } else {
    ++row_;
  }
  SyncCursor();
}

void Console::Scroll() {
  int last = display_.rows;
  // Rows 1 to last-1 scroll; the last row keeps its contents.
  auto* first = display_.cells.begin();
  std::copy(first + Display::kColumns, first + (last - 1) * Display::kColumns, first);
  ClearRow(last - 1);
  if (display_.mode == kGraphicsMode) {
    int cellHeight = display_.CellHeight();
    std::uint8_t* pixels = display_.canvas.MutablePixels();
    // Source and destination overlap, hence memmove. Whole pixel lines move, so graphics drawn
    // there scroll along with the text.
    std::memmove(pixels, pixels + cellHeight * Canvas::kWidth,
                 static_cast<std::size_t>((last - 2) * cellHeight * Canvas::kWidth));
    std::memset(pixels + (last - 2) * cellHeight * Canvas::kWidth, 0,
                static_cast<std::size_t>(cellHeight * Canvas::kWidth));
  }
  ++scrollCount_;
  display_.Touch();
}

void Console::ClearRow(int row) {
  for (int column = 1; column <= Display::kColumns; ++column) display_.At(row, column) = Cell{32, Attribute()};
}

void Console::ClearScreen() {
  if (display_.mode == kGraphicsMode) {
    Canvas& canvas = display_.canvas;
    // With a viewport set, pixels outside it survive, although every row of cells is blanked
    // below.
    if (canvas.HasViewport()) {
      canvas.ClearViewport();
    } else {
      std::memset(canvas.MutablePixels(), 0, Canvas::kWidth * Canvas::kHeight);
    }
  }
  for (int row = 1; row <= display_.rows; ++row) ClearRow(row);
  PlaceCursor(1, 1);
}

void Console::DrawCellPixels(int row, int column) {
  const Cell& cell = display_.At(row, column);
  int cellHeight = display_.CellHeight();
  const BitmapFont& font = FontForCells(cellHeight);
  const std::uint8_t* glyph = font.Glyph(cell.code);
  std::uint8_t colour = cell.attribute & 15;
  int x0 = (column - 1) * 8;
  int y0 = (row - 1) * cellHeight;
  for (int dy = 0; dy < cellHeight; ++dy) {
    // Bit 0x80 is the leftmost pixel. Clear bits are painted 0, so a character replaces whatever
    // was drawn beneath it.
    std::uint8_t bits = dy < font.height ? glyph[dy] : 0;
    for (int dx = 0; dx < 8; ++dx) {
      display_.canvas.PutPixel(x0 + dx, y0 + dy, (bits & (0x80 >> dx)) != 0 ? colour : 0);
    }
  }
}

}  // namespace kov
