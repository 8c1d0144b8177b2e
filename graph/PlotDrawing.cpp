/*
 * Draws the grid and the current window's trace, both relying on the viewport set beforehand to
 * clip what reaches past the frame.
 */
#include "graph/PlotDrawing.h"

#include <algorithm>

#include "graph/PlotArea.h"

namespace kov {

namespace {

// Picks rows 24, 44 and so on to 404, two pixels below a label's y.
bool IsMajorGridLine(int i) { return i >= 12 && i <= 202 && (i - 12) % 10 == 0; }

}  // namespace

void DrawGrid(ScreenServices& s) {
  for (int i = 1; i <= 220; ++i) {
    const int y = kPlotTop - 22 + 2 * i;
    s.DrawLine(kPlotLeft + 1, y, kPlotRight - 1, y, IsMajorGridLine(i) ? 7 : 8);
  }
  for (int i = 1; i <= 24; ++i) {
    const int x = kPlotLeft + kDivisionWidth * i;
    s.DrawLine(x, kPlotTop + 2, x, kPlotBottom - 1, 7);
  }
}

void DrawTrace(const GraphContext& g) {
  SampleStore& store = g.store;
  const PlotScaling& plot = g.plot;
  const int last = std::min<int>({plot.lastShownEntry, g.header.lineCount, kSampleStoreTop});
  int k = 0;
  for (int u = plot.firstShownEntry; u <= last; ++u) {
    // Counts from the window's start, so every window begins at the left frame column. With a
    // pixel step of 2 the third segment runs from x 75 to 77.
    ++k;
    store.segmentEndX[k] = static_cast<std::int16_t>(k * plot.pixelStep);
    store.segmentStartX[k] = static_cast<std::int16_t>(store.segmentEndX[k] - plot.pixelStep);
    g.s.DrawLine(kPlotLeft + store.segmentStartX[k], store.previousPlotRow[u], kPlotLeft + store.segmentEndX[k],
                 store.plotRow[u], 14);
  }
}

}  // namespace kov
