#include "graph/AxisLabels.h"
#include "graph/Graph.h"
#include "graph/GraphWindow.h"
#include "graph/Scaling.h"
#include "screen/Conversions.h"
#include "screen/TextOps.h"

namespace kov {

namespace {

void SetKitColour(Kit& kit, int foreground) { kit.KitGraphicsColour(kit.KitMakeAttribute(foreground, 0)); }

// The caption and labels of the chosen scale. A range that matches no rule leaves the caption
// empty rather than showing the previous graph's.
void DrawRangeLabels(Program& p) {
  Kit& kit = p.s.kit();
  const Text& scale = p.settings.scaleChoice;
  const Text& range = p.header.rangeText;
  p.rangeCaption.clear();
  if (scale == "1" && RangeEndsIn2(range)) {
    p.rangeCaption = "0-2 volts";
    AxisLabels0To2V(kit);
  } else if (scale == "1" && RangeEndsIn20(range)) {
    p.rangeCaption = "0-20 volts";
    AxisLabels0To20V(kit);
  } else if (scale == "2" || scale == "3") {
    if (scale == "2") {
      AxisLabelsOneVolt(kit);
    } else {
      AxisLabelsTenthVolt(kit);
    }
    const double n = ParseNumber(RightText(range, 2));
    if (n == 2) p.rangeCaption = scale == "2" ? "0-2 v0lts" : "0-2 volts";
    if (n == 20) p.rangeCaption = "0-20 volts";
  }
}

void DrawInformation(Program& p) {
  Kit& kit = p.s.kit();
  kit.KitFont14();
  SetKitColour(kit, 7);
  kit.KitGraphicsText("Total number of samples:", 4, 442, 2);
  kit.KitGraphicsText("Samples/div:", 270, 442, 2);
  kit.KitGraphicsText("Samples displayed: ", 407, 442, 1);
  kit.KitGraphicsText(Spaces(11), 547, 442, 1);
  kit.KitGraphicsText(p.header.headerCaption, 147, 427, 2);
  kit.KitGraphicsText("File name: ", 4, 455, 2);
  kit.KitGraphicsText("Measurement range: ", 170, 455, 2);
  kit.KitGraphicsText("Relative/null voltage: ", 410, 455, 2);

  SetKitColour(kit, 12);
  kit.KitGraphicsText(NumberText(p.header.sampleCount), 190, 442, 2);
  kit.KitGraphicsText(NumberText(p.plot.samplesPerDivision), 361, 442, 2);
  kit.KitGraphicsText(p.rangeCaption, 316, 455, 2);
  kit.KitGraphicsText(NumberText(p.settings.referenceVoltage), 581, 455, 2);

  SetKitColour(kit, 14);
  DrawWindowText(p);
  kit.KitFont8();
}

void DrawLegend(ScreenServices& s) {
  struct Piece {
    int colour;
    Text text;
  };
  const Piece pieces[] = {
      {7, "<"},
      {11, "Q"},
      {7, " = quit graph and return to menu>  <"},
      {11, CharText(27)},
      {7, " = down sample> <"},
      {11, CharText(26)},
      {7, " = up sample> "},
      {10, "   v2.00"},
  };
  s.SetCursor(60, 1);
  for (const Piece& piece : pieces) {
    s.SetForeground(piece.colour);
    s.PrintText(piece.text);
  }
}

}  // namespace

void DrawGraphScreen(Program& p) {
  ScreenServices& s = p.s;
  Kit& kit = s.kit();

  s.SetScreenMode(12);
  s.SetTextGeometry(80, 60);
  s.FillRectangle(0, 0, 639, 451, 0);
  s.DrawRectangle(0, 0, 639, 470, 3);
  s.SetViewport(72, 24, 570, 424, 0, 15);

  SetKitColour(kit, 10);
  kit.KitFont14();
  kit.KitGraphicsText("KOVALENTOMETER GRAPH", 240, 2, 2);
  kit.KitFont8();

  if (p.header.recordingMode == RecordingMode::kFast) {
    SetKitColour(kit, 11);
    kit.KitGraphicsText("S/S time (sec):" + LeftText(NumberText(p.header.sampleTimeShown), 8), 5, 6, 2);
    kit.KitGraphicsText("T/S period (sec):" + NumberText(p.header.samplePeriodShown), 425, 6, 2);
  }

  SetKitColour(kit, 7);
  DrawRangeLabels(p);
  DrawInformation(p);
  DrawLegend(s);

  s.ClearViewport();
  DrawGrid(s);

  SetKitColour(kit, 12);
  kit.KitFont14();
  kit.KitGraphicsText(p.settings.dataFileName, 88, 455, 2);
  kit.KitFont8();

  s.SetPalette(15, 15, 30, 50);
}

}  // namespace kov
