#pragma once
// What the graph routines work on: the set-up's choices and the header they led to, which they
// only read; the sample store they fill; the window of entries they show and the range caption.
#include <cstdint>

#include "datafile/DataFileHeader.h"
#include "screen/ScreenServices.h"
#include "screen/Text.h"
#include "state/GraphSettings.h"
#include "state/SampleStore.h"

namespace kov {

// The window of entries one graph shows and how its samples map to rows.
struct PlotScaling {
  std::int16_t pixelStep = 0;
  std::int16_t samplesPerDivision = 0;
  std::int16_t firstShownEntry = 0;
  std::int16_t lastShownEntry = 0;
  std::int16_t centreRow = 0;
  float scaleFactor = 0.0f;
};

struct GraphContext {
  ScreenServices& s;
  const GraphSettings& settings;
  const DataFileHeader& header;
  SampleStore& store;
  PlotScaling& plot;
  Text& rangeCaption;
};

}  // namespace kov
