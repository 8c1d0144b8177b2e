#pragma once
// The figure as PDF (one page, its fonts embedded) and as PNG, drawn by cairo from the layout.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figure/FigureLayout.h"

namespace kov {

// The file's bytes, or why cairo could not make them.
struct FigureBytes {
  std::optional<std::string> bytes;
  std::string problem;
};

// A page of the layout's size in points.
FigureBytes FigurePdf(const FigureLayout& layout);
// An RGB picture of the layout's size in pixels (rounded), row by row, red, green and blue of
// each pixel, for the caller's PNG writer: cairo's own compresses harder than a figure needs.
struct FigurePixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::string problem;  // empty: drawn
};
FigurePixels FigureRgb(const FigureLayout& layout);

}  // namespace kov
