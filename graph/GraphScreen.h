#pragma once
#include "graph/GraphContext.h"

namespace kov {

// Switches to mode 12 and draws everything on the graph screen but the trace.
void DrawGraphScreen(const GraphContext& g);

}  // namespace kov
