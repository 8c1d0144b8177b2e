#pragma once
// A click turned into the keys a user would press, from what the program said is where: the
// host never guesses a screen's contents from its cells.
#include <optional>
#include <vector>

#include "screen/Keyboard.h"
#include "screen/PointerNotices.h"

namespace kov {

// The keys a click on cell (row, column) of the text grid presses: on a key the screen names,
// that key; on an entry of the menu shown, the moves to it (the shorter way round) and Enter;
// outside a pop-up's box, Esc. Nothing where a click means nothing.
KeyGroup KeysForClick(const std::optional<MenuNotice>& menu, const std::vector<KeyPlace>& places, int row, int column);

}  // namespace kov
