#pragma once
// kovgraph-replay --figure: one figure of the recordings named, as SVG, PDF or PNG by the file's
// suffix, written whole or not at all.
#include <ostream>

#include "programs/ReadingCommand.h"

namespace kov {

// Status: 0; 1 when a recording cannot be drawn (its cause on `errors`, no file); 2 for choices
// that cannot be used; 3 when the file cannot be written.
int RunFigure(const ReadingRequest& request, std::ostream& errors);

}  // namespace kov
