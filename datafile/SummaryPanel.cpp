#include "datafile/SummaryPanel.h"

#include "screen/Conversions.h"
#include "screen/TextOps.h"
#include "ui/Drawing.h"
#include "ui/BarMenu.h"

namespace kov {

namespace {

constexpr Real kTimeSteps = 1e11L, kPeriodSteps = 1e6L;

// Black blocks two columns right of the box from its second row down to the row under it,
// then along that row.
void DrawPanelShadow(ScreenServices& s, int top, int left, int bottom, int right) {
  s.SetColours(0, 8);
  DrawShadow(s,
             {.firstRow = top + 1,
              .lastRow = bottom + 1,
              .column = right + 1,
              .bottomRow = bottom + 1,
              .bottomColumn = left + 1,
              .bottomWidth = right - left},
             true);
}

void PrintCountLine(ScreenServices& s, const DataFileHeader& header, int column) {
  s.SetCursor(18, column);
  s.PrintText("Total number of samples:");
  s.PrintInteger(header.sampleCount, true);
}

void TimedPanel(ScreenServices& s, const DataFileHeader& header) {
  s.SetColours(0, 7);
  DrawBox(s, 17, 23, 20, 57);
  DrawPanelShadow(s, 17, 23, 20, 57);
  s.SetColours(0, 7);
  PrintCountLine(s, header, 25);
  s.SetCursor(19, 25);
  s.PrintText("Timed Mode", true);
}

void FastPanel(ScreenServices& s, DataFileHeader& h) {
  s.SetColours(0, 7);
  DrawBox(s, 17, 19, 22, 61);
  DrawPanelShadow(s, 17, 19, 22, 61);
  h.sampleTimeShown = ShownSampleTime(h.sampleTime);
  h.samplePeriodShown = ShownSamplePeriod(h.samplePeriod);
  s.SetColours(0, 7);
  PrintCountLine(s, h, 22);
  s.SetCursor(19, 22);
  s.PrintText("Fast Mode", true);
  s.SetCursor(20, 22);
  s.PrintText("Single sample time  (sec):" + LeftText(NumberText(h.sampleTimeShown), 8), true);
  s.SetCursor(21, 22);
  s.PrintText("Total sample period (sec):");
  s.PrintSingle(h.samplePeriodShown, true);
}

}  // namespace

double ShownSampleTime(float sampleTime) {
  const std::int32_t steps = RoundToLong(static_cast<Real>(sampleTime) * kTimeSteps);
  return static_cast<double>(steps) / static_cast<double>(kTimeSteps);
}

float ShownSamplePeriod(float samplePeriod) {
  const std::int32_t steps = RoundToLong(static_cast<Real>(samplePeriod) * kPeriodSteps);
  return static_cast<float>(static_cast<double>(steps) / static_cast<double>(kPeriodSteps));
}

void SummaryPanel(ScreenServices& s, DataFileHeader& header) {
  if (header.recordingMode == RecordingMode::kFast) {
    FastPanel(s, header);
  } else {
    TimedPanel(s, header);
  }
  HelpLine(s, "Press any key to continue.");
  s.ReadKeyWait();
}

}  // namespace kov
