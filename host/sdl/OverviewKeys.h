#pragma once
// The overview's keys, neither of which the graph acts on: F3 shows or hides the overview over
// the graph, and Esc hides it while it is shown (only then: otherwise Esc is the program's).
#include <SDL.h>

namespace kov {

enum class OverviewKey { kNone, kToggle, kHide };

OverviewKey OverviewKeyFor(SDL_Scancode scancode, Uint16 modifiers, bool overviewShown);

}  // namespace kov
