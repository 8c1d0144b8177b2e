#include "datafile/SummaryPanel.h"

#include "screen/Conversions.h"
#include "screen/TextOps.h"
#include "ui/Drawing.h"
#include "ui/Menu.h"

namespace kov {

namespace {

constexpr int kFullBlock = 219;
constexpr Real kTimeSteps = 1e11L, kPeriodSteps = 1e6L;

// Black blocks two columns right of the box from its second row down, then along the row
// under it.
void DrawShadow(ScreenServices& s, int top, int left, int bottom, int right) {
  s.SetColours(0, 8);
  for (int row = top + 1; row <= bottom + 1; ++row) {
    s.SetCursor(row, right + 1);
    s.PrintText(RepeatChar(2, kFullBlock));
  }
  s.SetCursor(bottom + 1, left + 1);
  s.PrintText(RepeatChar(right - left, kFullBlock), true);
}

void PrintCountLine(Program& p, int column) {
  p.s.SetCursor(18, column);
  p.s.PrintText("Total number of samples:");
  p.s.PrintInteger(p.header.sampleCount, true);
}

void TimedPanel(Program& p) {
  ScreenServices& s = p.s;
  s.SetColours(0, 7);
  DrawBox(s, 17, 23, 20, 57);
  DrawShadow(s, 17, 23, 20, 57);
  s.SetColours(0, 7);
  PrintCountLine(p, 25);
  s.SetCursor(19, 25);
  s.PrintText("Timed Mode", true);
}

void FastPanel(Program& p) {
  ScreenServices& s = p.s;
  DataFileHeader& h = p.header;
  s.SetColours(0, 7);
  DrawBox(s, 17, 19, 22, 61);
  DrawShadow(s, 17, 19, 22, 61);
  h.sampleTimeShown = ShownSampleTime(h.sampleTime);
  h.samplePeriodShown = ShownSamplePeriod(h.samplePeriod);
  s.SetColours(0, 7);
  PrintCountLine(p, 22);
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

void SummaryPanel(Program& p) {
  if (p.header.recordingMode == RecordingMode::kFast) {
    FastPanel(p);
  } else {
    TimedPanel(p);
  }
  HelpLine(p.s, "Press any key to continue.");
  p.s.ReadKeyWait();
}

}  // namespace kov
