#pragma once
#include "graph/GraphContext.h"

namespace kov {

// Reads the data file again from its start up to lineCount fields and fills the sample store
// and the plot scaling. Each graph starts from empty lists.
void LoadAndScaleSamples(const GraphContext& g);

}  // namespace kov
