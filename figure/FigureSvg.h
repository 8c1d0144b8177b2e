#pragma once
// The figure as SVG, written by the project itself from the layout, so that the page (which has
// no cairo) and kovgraph-replay write the same bytes.
#include <string>

#include "figure/FigureLayout.h"

namespace kov {

std::string FigureSvg(const FigureLayout& layout);

}  // namespace kov
