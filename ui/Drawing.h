#pragma once
// The pieces every text screen is drawn from: the desktop, boxes, drop shadows and centred lines.
#include "screen/ScreenServices.h"
#include "screen/Text.h"

namespace kov {

// Code page 437's full block, which fills the desktop and draws the shadows.
constexpr int kFullBlock = 219;

// Rows 2 to 24 dark grey; rows 1 and 25, the cursor and the colours untouched.
void FillDesktop(ScreenServices& s);
// A single-line box in the current colours with its interior cleared.
void DrawBox(ScreenServices& s, int top, int left, int bottom, int right);
// The text centred on the row (halves to even), in the current colours.
void PrintCentred(ScreenServices& s, int row, const Text& text);

// Where a drop shadow falls: two blocks wide from `column` on rows firstRow to lastRow, then
// bottomWidth blocks along bottomRow from bottomColumn. Each screen places its own.
struct Shadow {
  int firstRow, lastRow, column;
  int bottomRow, bottomColumn, bottomWidth;
};
// The shadow in full blocks of the current colours; the cursor is left after its last block,
// or on the next row with `lineEnd`.
void DrawShadow(ScreenServices& s, const Shadow& shadow, bool lineEnd = false);

}  // namespace kov
