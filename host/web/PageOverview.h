#pragma once
// The overview as the page draws it, where the window draws it (host/GraphOverview's band), told
// to the page as JSON.
#include <string>

#include "host/GraphOverview.h"

namespace kov {

// The band's rows (its edges, the labels', the trace's and the mark's), each column's lowest
// and highest sample, the whole recording's, the marked columns (from the band's left), the end
// labels and the count; "null" while the overview is hidden.
std::string OverviewJson(const GraphOverview& overview);

}  // namespace kov
