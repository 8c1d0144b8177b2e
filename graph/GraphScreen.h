#pragma once
#include <vector>

#include "graph/GraphContext.h"
#include "screen/PointerNotices.h"

namespace kov {

// Switches to the graphics mode and draws everything on the graph screen but the trace.
void DrawGraphScreen(const GraphContext& g);
// Where the legend names its keys (Q, and the two arrows that move the window).
std::vector<KeyPlace> LegendKeyPlaces();

}  // namespace kov
