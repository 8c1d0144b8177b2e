/*
 * Builds screen pieces from cursor moves and printed text, while the desktop fill goes straight
 * through the kit. Boxes, centred text and shadows take the colours the caller has set, and they
 * move the cursor. Rows and columns count from 1.
 */
#include "ui/Drawing.h"

#include "screen/Conversions.h"
#include "screen/TextOps.h"

namespace kov {

namespace {
constexpr char kTopLeft = static_cast<char>(218), kTopRight = static_cast<char>(191),
               kBottomLeft = static_cast<char>(192), kBottomRight = static_cast<char>(217),
               kHorizontal = static_cast<char>(196), kVertical = static_cast<char>(179);
}  // namespace

void FillDesktop(ScreenServices& s) {
  int attribute = s.kit().KitMakeAttribute(8, 8);
  s.kit().KitBlinkControl(0);
  s.kit().KitFillArea(2, 1, 24, 80, attribute, kFullBlock);
}

void DrawBox(ScreenServices& s, int top, int left, int bottom, int right) {
  // The width between the side lines: columns 4 to 16 leave 11. The right edge must be past the
  // left, or the count turns negative.
  int inner = right - left + 1 - 2;
  s.SetCursor(top, left);
  s.PrintText(kTopLeft + Text(inner, kHorizontal) + kTopRight);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    s.SetCursor(row, left);
    s.PrintText(kVertical + Spaces(inner) + kVertical);
  }
  s.SetCursor(bottom, left);
  s.PrintText(kBottomLeft + Text(inner, kHorizontal) + kBottomRight);
}

void PrintCentred(ScreenServices& s, int row, const Text& text) {
  // On 80 columns, 4 characters start at 39, and 5 at 38.5, which rounds to 38.
  int column = RoundToInteger(41.0L - static_cast<Real>(text.size()) / 2.0L);
  s.SetCursor(row, column);
  s.PrintText(text);
}

void DrawShadow(ScreenServices& s, const Shadow& shadow, bool lineEnd) {
  for (int row = shadow.firstRow; row <= shadow.lastRow; ++row) {
    s.SetCursor(row, shadow.column);
    s.PrintText(RepeatChar(2, kFullBlock));
  }
  s.SetCursor(shadow.bottomRow, shadow.bottomColumn);
  s.PrintText(RepeatChar(shadow.bottomWidth, kFullBlock), lineEnd);
}

}  // namespace kov
