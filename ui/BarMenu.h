#pragma once
#include <cstdint>

#include "screen/ScreenServices.h"
#include "screen/Text.h"
#include "ui/MenuTable.h"

namespace kov {

// barMode: the shadowed pop-up, or (any other value) the bar on row 1.
constexpr std::int16_t kPopUpMenu = 0;
constexpr std::int16_t kMenuBar = -1;

// What BarMenu returns besides a chosen entry: Esc, and in the pop-up form Left and Right.
constexpr std::int16_t kMenuCancelled = 0;
constexpr std::int16_t kMenuToLeft = -2;
constexpr std::int16_t kMenuToRight = -3;

// Runs one menu on entries 1 to entryCount of the four lists of the menu table, as the bar or the
// pop-up by barMode. Returns the chosen entry, kMenuCancelled for Esc, and in the pop-up form
// kMenuToLeft and kMenuToRight for the arrows.
std::int16_t BarMenu(ScreenServices& s, const std::int16_t& startSelection, const std::int16_t& entryCount,
                     const MenuTexts& labels, const MenuPositions& rows, const MenuPositions& columns,
                     const MenuTexts& helpTexts, const std::int16_t& barMode);

// The text centred on row 25, black on cyan.
void HelpLine(ScreenServices& s, const Text& text);

}  // namespace kov
