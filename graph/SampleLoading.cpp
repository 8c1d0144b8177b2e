#include "graph/SampleLoading.h"

#include <algorithm>

#include "graph/GraphWindow.h"
#include "graph/Scaling.h"
#include "state/DataChannel.h"

namespace kov {

namespace {

// Each graph starts from empty lists, so nothing of an earlier, longer file can reach it.
void ClearSampleStore(SampleStore& store) {
  // Swapped, not assigned: an assigned empty text keeps its room, and a field may be as long as
  // the file.
  for (Text& text : store.entryText) Text().swap(text);
  for (auto* list :
       {&store.relativeMillivolts, &store.plotRow, &store.previousPlotRow, &store.segmentStartX, &store.segmentEndX}) {
    std::fill(list->begin(), list->end(), std::int16_t{0});
  }
}

}  // namespace

void LoadAndScaleSamples(const GraphContext& g) {
  ScreenServices& s = g.s;
  SampleStore& store = g.store;
  PlotScaling& plot = g.plot;
  const std::int16_t lineCount = g.header.lineCount;
  const int last = std::min<int>(lineCount, kSampleStoreTop);

  ClearSampleStore(store);

  const HorizontalSteps steps = StepsForSamplesPerScreen(g.settings.samplesPerScreen);
  plot.pixelStep = steps.pixelStep;
  plot.samplesPerDivision = steps.samplesPerDivision;
  plot.firstShownEntry = kFirstWindowEntry;
  plot.lastShownEntry = static_cast<std::int16_t>(g.settings.samplesPerScreen + kFirstWindowEntry);

  s.OpenForReading(g.settings.dataFilePath, kDataChannel);
  for (int i = 1; i <= last; ++i) {
    store.entryText[i] = s.ReadField(kDataChannel);
    store.relativeMillivolts[i] = RelativeMillivoltsOf(store.entryText[i], g.settings.referenceVoltage);
  }
  s.CloseChannel(kDataChannel);

  plot.centreRow = CentreRowFor(g.settings.scale);
  plot.scaleFactor = ScaleFactorFor(g.settings.scale, g.header.rangeText);
  for (int i = 1; i <= last; ++i) {
    store.plotRow[i] = PlotRowOf(store.relativeMillivolts[i], plot.centreRow, plot.scaleFactor);
    store.previousPlotRow[i] = store.plotRow[i - 1];
  }
}

}  // namespace kov
