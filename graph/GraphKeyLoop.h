#pragma once
#include "graph/GraphContext.h"

namespace kov {

// Draws the trace, then moves the window on the arrow and page keys, Home and End until Q or q;
// ends in ReenterShell.
[[noreturn]] void ShowTraceUntilQuit(const GraphContext& g);

}  // namespace kov
