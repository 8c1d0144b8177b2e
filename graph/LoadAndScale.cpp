/*
 * Fills the sample store and the plot scaling for a new graph. One pass reads the fields and turns
 * them into millivolts relative to the reference; a second turns those into rows once the centre
 * row and scale factor are known. Drawing relies on both passes having run.
 */
#include <algorithm>

#include "graph/Graph.h"
#include "graph/GraphWindow.h"
#include "graph/Scaling.h"

namespace kov {

namespace {

constexpr int kDataChannel = 1;

// Each graph starts from empty lists, so nothing of an earlier, longer file can reach it.
void ClearSampleStore(SampleStore& store) {
  std::fill(store.entryText.begin(), store.entryText.end(), Text());
  for (auto* list : {&store.relativeMillivolts, &store.plotRow, &store.previousPlotRow,
                     &store.segmentStartX, &store.segmentEndX}) {
    std::fill(list->begin(), list->end(), std::int16_t{0});
  }
}

}  // namespace

void LoadAndScaleSamples(Program& p) {
  ScreenServices& s = p.s;
  SampleStore& store = p.store;
  PlotScaling& plot = p.plot;
  const std::int16_t lineCount = p.header.lineCount;
  // The store's highest index limits a longer file; later fields are not read.
  const int last = std::min<int>(lineCount, kSampleStoreTop);

  ClearSampleStore(store);

  const HorizontalSteps steps = StepsForSamplesPerScreen(p.settings.samplesPerScreen);
  plot.pixelStep = steps.pixelStep;
  plot.samplesPerDivision = steps.samplesPerDivision;
  plot.firstShownEntry = kFirstWindowEntry;
  plot.lastShownEntry = static_cast<std::int16_t>(p.settings.samplesPerScreen + kFirstWindowEntry);

  s.OpenForReading(p.settings.dataFilePath, kDataChannel);
  // Fields are read in sequence from 1, so the index equals the field's place in the file and the
  // samples start at entry 14.
  for (int i = 1; i <= last; ++i) {
    store.entryText[i] = s.ReadField(kDataChannel);
    store.relativeMillivolts[i] = RelativeMillivoltsOf(store.entryText[i], p.settings.referenceVoltage);
  }
  s.CloseChannel(kDataChannel);

  plot.centreRow = CentreRowFor(p.settings.scaleChoice);
  plot.scaleFactor = ScaleFactorFor(p.settings.scaleChoice, p.header.rangeText);
  for (int i = 1; i <= last; ++i) {
    store.plotRow[i] = PlotRowOf(store.relativeMillivolts[i], plot.centreRow, plot.scaleFactor);
    // Needs ascending order, as it copies the row computed one step earlier. Entry 1 gets the
    // cleared 0 of entry 0.
    store.previousPlotRow[i] = store.plotRow[i - 1];
  }
}

}  // namespace kov
