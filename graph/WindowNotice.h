#pragma once
// The host's notice of the window of samples on the graph screen.
#include "graph/GraphContext.h"
#include "screen/GraphWindowNotice.h"

namespace kov {

// What the current window shows: the samples drawn inside the plot area, where, and their values.
GraphWindowNotice WindowNoticeFor(const GraphContext& g);
// Tells the host of the window just drawn.
void TellWindowShown(const GraphContext& g);
// Tells the host of every sample loaded, read through the store while it is told.
void TellRecordingShown(const GraphContext& g);

}  // namespace kov
