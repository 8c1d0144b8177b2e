#pragma once
// The figure of recordings laid out, before it is drawn: what --figure and the page's "Download
// figure" share, without cairo (which the page has not).
#include <optional>
#include <string>
#include <vector>

#include "figure/FigureLayout.h"
#include "programs/FigureCommand.h"

namespace kov {

// The layout, or why not and the runner's status for it (as FigureMade's).
struct FigurePlan {
  std::optional<FigureLayout> layout;
  std::string problem;
  int status = 0;
};

// The figure of the recordings at `dataFilePaths` (found as the viewer finds them); its format
// and its PNG's dots are for the drawing, not the layout.
FigurePlan PlanFigure(const std::vector<std::string>& dataFilePaths, const FigureChoices& choices);

}  // namespace kov
