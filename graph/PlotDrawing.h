#pragma once
// The plot area's contents: the grid, and the trace of the current window.
#include "graph/GraphContext.h"
#include "screen/ScreenServices.h"

namespace kov {

void DrawGrid(ScreenServices& s);
// The segments of the current window, up to the file's last entry.
void DrawTrace(const GraphContext& g);

}  // namespace kov
