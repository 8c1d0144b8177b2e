#include "graph/GraphScreen.h"

#include <vector>

#include "graph/AxisLabels.h"
#include "graph/GraphWindow.h"
#include "graph/PlotArea.h"
#include "graph/PlotDrawing.h"
#include "graph/Scaling.h"
#include "screen/Conversions.h"
#include "screen/TextOps.h"

namespace kov {

namespace {

void SetKitColour(Kit& kit, int foreground) { kit.KitGraphicsColour(kit.KitMakeAttribute(foreground, 0)); }

// The caption and labels of the chosen scale. A range that matches no rule leaves the caption
// empty rather than showing the previous graph's.
void DrawRangeLabels(const GraphContext& g) {
  Kit& kit = g.s.kit();
  const GraphScale scale = g.settings.scale;
  const Text& range = g.header.rangeText;
  g.rangeCaption.clear();
  if (scale == GraphScale::kAuto && RangeEndsIn2(range)) {
    g.rangeCaption = "0-2 volts";
    AxisLabels0To2V(kit);
  } else if (scale == GraphScale::kAuto && RangeEndsIn20(range)) {
    g.rangeCaption = "0-20 volts";
    AxisLabels0To20V(kit);
  } else if (scale == GraphScale::kTenMillivolt || scale == GraphScale::kOneMillivolt) {
    if (scale == GraphScale::kTenMillivolt) {
      AxisLabelsOneVolt(kit);
    } else {
      AxisLabelsTenthVolt(kit);
    }
    const double n = ParseNumber(RightText(range, 2));
    // The zero in "0-2 v0lts" of the 10 mV scale looks like a slip, but it is the viewer's own
    // caption for that scale (the 1 mV scale spells "volts"): kept, not corrected.
    if (n == 2) g.rangeCaption = scale == GraphScale::kTenMillivolt ? "0-2 v0lts" : "0-2 volts";
    if (n == 20) g.rangeCaption = "0-20 volts";
  }
}

void DrawInformation(const GraphContext& g) {
  Kit& kit = g.s.kit();
  kit.KitFont14();
  SetKitColour(kit, 7);
  kit.KitGraphicsText("Total number of samples:", 4, 442, 2);
  kit.KitGraphicsText("Samples/div:", 270, 442, 2);
  kit.KitGraphicsText("Samples displayed: ", 407, 442, 1);
  kit.KitGraphicsText(Spaces(11), 547, 442, 1);
  kit.KitGraphicsText(g.header.headerCaption, 147, 427, 2);
  kit.KitGraphicsText("File name: ", 4, 455, 2);
  kit.KitGraphicsText("Measurement range: ", 170, 455, 2);
  kit.KitGraphicsText("Relative/null voltage: ", 410, 455, 2);

  SetKitColour(kit, 12);
  kit.KitGraphicsText(NumberText(g.header.sampleCount), 190, 442, 2);
  kit.KitGraphicsText(NumberText(g.plot.samplesPerDivision), 361, 442, 2);
  kit.KitGraphicsText(g.rangeCaption, 316, 455, 2);
  kit.KitGraphicsText(NumberText(g.settings.referenceVoltage), 581, 455, 2);

  SetKitColour(kit, 14);
  DrawWindowText(kit, g.plot, g.header.lineCount);
  kit.KitFont8();
}

struct LegendPiece {
  int colour;
  Text text;
};

constexpr int kLegendRow = 60;

std::vector<LegendPiece> LegendPieces() {
  return {
      {7, "<"},
      {11, "Q"},
      {7, " = quit graph and return to menu>  <"},
      {11, CharText(27)},
      {7, " = down sample> <"},
      {11, CharText(26)},
      {7, " = up sample> "},
      {10, "   v2.00"},
  };
}

void DrawLegend(ScreenServices& s) {
  s.SetCursor(kLegendRow, 1);
  for (const LegendPiece& piece : LegendPieces()) {
    s.SetForeground(piece.colour);
    s.PrintText(piece.text);
  }
}

}  // namespace

std::vector<KeyPlace> LegendKeyPlaces() {
  Text line;
  for (const LegendPiece& piece : LegendPieces()) line += piece.text;
  // Its bracketed pieces in order: Q, then the two arrows.
  const MachineKey keys[] = {MachineKey::Character('Q'), MachineKey::Extended(scan::kLeft),
                             MachineKey::Extended(scan::kRight)};
  std::vector<KeyPlace> places;
  std::size_t from = 0;
  for (const MachineKey& key : keys) {
    const std::size_t open = line.find('<', from), close = line.find('>', open);
    places.push_back(KeyPlace{CellSpan{kLegendRow, static_cast<int>(open) + 1, static_cast<int>(close) + 1}, key});
    from = close + 1;
  }
  return places;
}

void DrawGraphScreen(const GraphContext& g) {
  ScreenServices& s = g.s;
  Kit& kit = s.kit();

  s.SetScreenMode(kGraphicsMode);
  s.SetTextGeometry(80, 60);
  s.FillRectangle(0, 0, 639, 451, 0);
  s.DrawRectangle(0, 0, 639, 470, 3);
  s.SetViewport(kPlotViewport.x1, kPlotViewport.y1, kPlotViewport.x2, kPlotViewport.y2, 0, 15);

  SetKitColour(kit, 10);
  kit.KitFont14();
  kit.KitGraphicsText("KOVALENTOMETER GRAPH", 240, 2, 2);
  kit.KitFont8();

  if (g.header.recordingMode == RecordingMode::kFast) {
    // Rounded from the header as the summary panel rounded them, so that both show the same; the
    // panel's rounding has already found that they fit.
    SetKitColour(kit, 11);
    kit.KitGraphicsText("S/S time (sec):" + LeftText(NumberText(ShownSampleTime(g.header.sampleTime)), 8), 5, 6, 2);
    kit.KitGraphicsText("T/S period (sec):" + NumberText(ShownSamplePeriod(g.header.samplePeriod)), 425, 6, 2);
  }

  SetKitColour(kit, 7);
  DrawRangeLabels(g);
  DrawInformation(g);
  DrawLegend(s);

  s.ClearViewport();
  DrawGrid(s);

  SetKitColour(kit, 12);
  kit.KitFont14();
  kit.KitGraphicsText(g.settings.dataFileName, 88, 455, 2);
  kit.KitFont8();

  s.SetPalette(15, 15, 30, 50);
}

}  // namespace kov
