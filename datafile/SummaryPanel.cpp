/*
 * Shows what the loaded header says in a box whose size depends on the recording mode, then holds
 * it until a key is pressed. Both boxes are centred on column 40; the Fast one is wider and two
 * rows taller to hold the times.
 */
#include "datafile/SummaryPanel.h"

#include "screen/Conversions.h"
#include "screen/TextOps.h"
#include "ui/BarMenu.h"
#include "ui/Drawing.h"

namespace kov {

namespace {

// Black blocks two columns right of the box from its second row down to the row under it,
// then along that row.
void DrawPanelShadow(ScreenServices& s, int top, int left, int bottom, int right) {
  s.SetColours(0, 8);
  // For the Timed box (17, 23, 20, 57) this gives column 58 from row 18 to 21, then row 21 from
  // column 24 for 34 columns.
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
  // The shadow leaves its own colours set, so the box's are restored before the text.
  s.SetColours(0, 7);
  PrintCountLine(s, header, 25);
  s.SetCursor(19, 25);
  s.PrintText("Timed Mode", true);
}

void FastPanel(ScreenServices& s, const DataFileHeader& h) {
  s.SetColours(0, 7);
  DrawBox(s, 17, 19, 22, 61);
  DrawPanelShadow(s, 17, 19, 22, 61);
  // Both times are worked out before any text is printed, so an overflow leaves the box empty.
  const double sampleTimeShown = ShownSampleTime(h.sampleTime);
  const float samplePeriodShown = ShownSamplePeriod(h.samplePeriod);
  s.SetColours(0, 7);
  PrintCountLine(s, h, 22);
  s.SetCursor(19, 22);
  s.PrintText("Fast Mode", true);
  s.SetCursor(20, 22);
  // Only the first 8 characters of the number are kept.
  s.PrintText("Single sample time  (sec):" + LeftText(NumberText(sampleTimeShown), 8), true);
  s.SetCursor(21, 22);
  s.PrintText("Total sample period (sec):");
  s.PrintSingle(samplePeriodShown, true);
}

}  // namespace

void SummaryPanel(ScreenServices& s, const DataFileHeader& header) {
  if (header.recordingMode == RecordingMode::kFast) {
    FastPanel(s, header);
  } else {
    TimedPanel(s, header);
  }
  HelpLine(s, "Press any key to continue.");
  s.ReadKeyWait();
}

}  // namespace kov
