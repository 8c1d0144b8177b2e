#pragma once
// The figure as PDF (one page, its fonts embedded) and as PNG, drawn by cairo from the layout.
#include <optional>
#include <string>

#include "figure/FigureLayout.h"

namespace kov {

// The file's bytes, or why cairo could not make them.
struct FigureBytes {
  std::optional<std::string> bytes;
  std::string problem;
};

// A page of the layout's size in points.
FigureBytes FigurePdf(const FigureLayout& layout);
// An RGB picture of the layout's size in pixels (rounded).
FigureBytes FigurePng(const FigureLayout& layout);

}  // namespace kov
