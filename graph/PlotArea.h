#pragma once
// Where the samples are drawn on the graph screen.

namespace kov {

// The frame's left column: x of the trace's first point.
constexpr int kPlotLeft = 71;

// From the left frame column to the right one, in divisions of the vertical grid.
constexpr int kPlotWidth = 500;
constexpr int kDivisionWidth = 20;

// The clipping viewport inside the frame, which the grid and the trace are drawn in.
struct PlotViewport {
  int x1, y1, x2, y2;
};
constexpr PlotViewport kPlotViewport{72, 24, 570, 424};

// The reach of the grid's lines before clipping.
constexpr int kPlotTop = 22;
constexpr int kPlotRight = 573;
constexpr int kPlotBottom = 425;

}  // namespace kov
