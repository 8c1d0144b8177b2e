#pragma once
#include "graph/GraphContext.h"

namespace kov {

// Switches to the graphics mode and draws everything on the graph screen but the trace.
void DrawGraphScreen(const GraphContext& g);

}  // namespace kov
