#pragma once
#include "app/Program.h"

namespace kov {

// The graph entry of the main menu, from the scale menu to the graph's key loop. Returns with
// menuResult 0 when one of its menus is left; otherwise it ends in a transfer or a run-time error.
void ShowGraph(Program& p);

}  // namespace kov
