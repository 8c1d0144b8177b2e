#pragma once
#include "datafile/DataFileHeader.h"
#include "screen/ScreenServices.h"

namespace kov {

// The panel with the mode and the sample count (and for a Fast file the two times as shown),
// under the file-name dialog; waits for a key. A time too large to be shown: error 6.
void SummaryPanel(ScreenServices& s, const DataFileHeader& header);

// Any key goes on past the panel; this is the one the set-up's plan of keys presses.
constexpr unsigned char kPastSummaryKey = ' ';

}  // namespace kov
