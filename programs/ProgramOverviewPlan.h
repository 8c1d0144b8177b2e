#pragma once
// The program's plan for a click on the overview: the graph's own keys from the window shown to
// the one nearest the place clicked, for the window and the page alike.
#include "host/GraphOverview.h"

namespace kov {

OverviewMovePlan ProgramOverviewMoves();

}  // namespace kov
