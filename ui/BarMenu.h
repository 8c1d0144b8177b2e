#pragma once
#include <cstdint>

#include "screen/ScreenServices.h"
#include "screen/Text.h"
#include "ui/MenuTable.h"

namespace kov {

// Runs one menu on entries 1 to entryCount of the four lists of the menu table: as the bar on
// row 1 (barMode not 0) or as a shadowed pop-up (barMode 0). Returns the chosen entry, 0 for Esc,
// and in the pop-up form -2 for Left and -3 for Right.
std::int16_t BarMenu(ScreenServices& s, const std::int16_t& startSelection, const std::int16_t& entryCount,
                     const MenuTexts& labels, const MenuPositions& rows, const MenuPositions& columns,
                     const MenuTexts& helpTexts, const std::int16_t& barMode);

// The text centred on row 25, black on cyan.
void HelpLine(ScreenServices& s, const Text& text);

}  // namespace kov
