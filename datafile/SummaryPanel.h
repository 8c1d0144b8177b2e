#pragma once
#include "datafile/DataFileHeader.h"
#include "screen/ScreenServices.h"

namespace kov {

// The header's times as shown: to a whole number of 1e-11 s (kept as a double) and of 1e-6 s
// (kept as a single). A product beyond 32 bits: error 6.
double ShownSampleTime(float sampleTime);
float ShownSamplePeriod(float samplePeriod);

// The panel with the mode and the sample count (and for a Fast file the two times, which it
// stores in the header for the graph screen), under the file-name dialog; waits for a key.
void SummaryPanel(ScreenServices& s, DataFileHeader& header);

}  // namespace kov
