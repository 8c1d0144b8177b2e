#pragma once
// The screen as text for readers outside the machine: the shots' .txt files and the page's
// mirror for screen readers, so that both give the same rows.
#include <string>
#include <vector>

#include "screen/Display.h"

namespace kov {

// Row `row` (1 to 25) of the text screen: its 80 character codes, code page 437 in UTF-8.
std::string TextRow(const Display& display, int row);

// What the screen shows as text: the text screen's 25 rows, or on the graphics screen every
// text drawn on it, in drawing order.
std::vector<std::string> ScreenTexts(const Display& display);

}  // namespace kov
