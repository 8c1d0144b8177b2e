#pragma once
#include "screen/ScreenServices.h"

namespace kov {

// Rows 2 to 24 dark grey; rows 1 and 25, the cursor and the colours untouched.
void FillDesktop(ScreenServices& s);
// A single-line box in the current colours with its interior cleared.
void DrawBox(ScreenServices& s, int top, int left, int bottom, int right);
// The text centred on the row (halves to even), in the current colours.
void PrintCentred(ScreenServices& s, int row, const Text& text);

}  // namespace kov
