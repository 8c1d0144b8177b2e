#pragma once
// The lists kept for the whole run that hold the data file's fields and what the graph makes of
// them: field texts (the header's included), millivolts and rows by entry, and the x ends of
// each trace segment.
#include <cstdint>
#include <vector>

#include "screen/Text.h"

namespace kov {

// The upper index shared by the six lists of the sample store.
constexpr int kSampleStoreTop = 5100;

struct SampleStore {
  std::vector<Text> entryText;
  std::vector<std::int16_t> relativeMillivolts, segmentEndX, segmentStartX, plotRow, previousPlotRow;

  SampleStore()
      : entryText(kSampleStoreTop + 1),
        relativeMillivolts(kSampleStoreTop + 1),
        segmentEndX(kSampleStoreTop + 1),
        segmentStartX(kSampleStoreTop + 1),
        plotRow(kSampleStoreTop + 1),
        previousPlotRow(kSampleStoreTop + 1) {}
};

}  // namespace kov
