#pragma once
#include "app/Program.h"

namespace kov {

// Reads the data file again from its start up to lineCount fields and fills the sample store
// and the plot scaling.
void LoadAndScaleSamples(Program& p);
// Switches to mode 12 and draws everything on the graph screen but the trace.
void DrawGraphScreen(Program& p);
// Draws the trace, then moves the window on the arrow and page keys, Home and End until Q or q;
// ends in ReenterShell.
[[noreturn]] void ShowTraceUntilQuit(Program& p);

}  // namespace kov
